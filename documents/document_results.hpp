// What the document commands did: the results that the window and the command line present, each in its own
// way and language. Reasons are values; the texts that explain them belong to whoever shows them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "optimizer.hpp"

namespace velldoc {

// Why a document was not opened, optimized or written. detail, beside it, is the system's own words (a
// path and its reason) where there are any.
enum class FileProblem {
  None,
  Unreadable,           // it could not be read: detail says why
  NotHtml,              // no html end tag within its last 31 characters: no web page, or cut short
  NoBody,               // no body start tag: nothing was optimized
  UnknownCharset,       // UTF-8 was asked for, and its charset cannot be converted: detail is the charset
  PictureFolderIsLink,  // its picture folder is a link to another folder: detail is the folder
  TargetIsSource,       // its target is another document of the same batch: detail is the target's name
  NotWritten,           // the target could not be written: detail says why
  OutOfMemory,
  NotChosen,            // the save dialog of the file was cancelled
  NothingOptimized,     // a save before any document was optimized: nothing is written
};

// A picture that a document references and that was not copied beside it.
struct PictureProblem {
  enum class Kind {
    NotFound,     // no such file below the document's folder
    Refused,      // the reference points outside the document's folder, or is no plain path
    NotCopied,    // it could not be read (a link, a special file) or written: detail says why
  };
  Kind kind = Kind::NotFound;
  std::string reference;  // as the document has it, UTF-8
  std::string detail;
};

struct OpenResult {
  enum class Kind { Cancelled, Single, Batch, Refused };
  Kind kind = Kind::Cancelled;
  FileProblem problem = FileProblem::None;  // why a single document was refused
  std::string detail;
  bool notWord = false;  // a single document without "Microsoft Word": opened, with a warning
  std::filesystem::path file;  // the single document
  std::int64_t size = 0;       // its length as loaded
  std::size_t listed = 0;      // the files of a batch
};

// One document of a run.
struct FileResult {
  std::filesystem::path name;  // the file name, in a batch
  FileProblem problem = FileProblem::None;
  std::string detail;
  ProcessingCounters counters;  // this document alone
  std::optional<std::filesystem::path> written;  // where it went; empty when it was not written
  std::vector<PictureProblem> pictures;
  std::size_t replaced = 0;  // bytes invalid in its charset that became U+FFFD when it was written in UTF-8

  // Read, and then refused: no web page, no body, a clash in the batch, no place chosen. Otherwise a file
  // that was not written failed: it could not be read or written, or memory ran out.
  bool Refused() const {
    return problem != FileProblem::None && problem != FileProblem::Unreadable &&
           problem != FileProblem::NotWritten && problem != FileProblem::OutOfMemory;
  }
};

struct RunResult {
  enum class Kind { Single, Batch, Declined };
  Kind kind = Kind::Single;
  std::vector<FileResult> files;  // the single document, or each of the batch in list order
  ProcessingCounters totals;

  std::size_t WrittenCount() const;
};

struct SaveResult {
  bool written = false;
  FileProblem problem = FileProblem::None;
  std::string detail;
  std::filesystem::path target;
  int copied = 0;  // pictures copied into the picture folder
  std::vector<PictureProblem> pictures;
  std::size_t replaced = 0;  // bytes invalid in its charset that became U+FFFD when it was written in UTF-8
};

}  // namespace velldoc
