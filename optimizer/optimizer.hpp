// The optimizer's one door: what the documents layer, the command line and the window may use of it.
// Everything else in optimizer/ is the engine's own and may change with it.
//
// OptimizeDocument turns the text of one Word web page into its compact form: a new head, a new body start
// tag, and the body walked in pieces of about 10000 characters, each ending after a "</p>". It knows no files
// and no windows: pictures are copied through the picture step, progress goes to a callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velldoc {

// The digits are those of the settings file.
enum class FormattingMode { MaximumCorrespondence = 0, ApproximateCorrespondence = 1, DocumentCleaning = 2 };
enum class BatchSavePolicy { ReplaceOldFile = 0, SaveEachSeparately = 1, PrefixNames = 2, SaveToFolder = 3 };

// Counts of one run, summed over a batch. They are 64-bit so that a batch of many large documents cannot
// overflow them.
struct ProcessingCounters {
  // The "<" less the "</" of the body as it came, comments included, counted piece by piece together with
  // each piece's end marker.
  std::int64_t tagCount = 0;
  // Not only the start tags written: also one for each empty span dropped from a paragraph, and one for each
  // piece end marker met, less one for each empty cell filled. The tags removed are tagCount less this
  // tally, which is how the reports have always counted them.
  std::int64_t keptTagTally = 0;
  std::int64_t sizeBefore = 0;
  std::int64_t sizeAfter = 0;

  std::int64_t RemovedTags() const { return tagCount - keptTagTally; }
  std::int64_t RemovedBytes() const { return sizeBefore - sizeAfter; }
};

// One picture that a batch into another folder copies while its document is optimized. The folders are
// the caller's own path strings, handed back as they came; the other parts are windows-1251 bytes from the
// document, with "/" as separator. The copy reads sourceFolder/subFolder/file (sourceFolder/file when
// subFolder is empty) and writes saveFolder/stem/file.
struct PictureRelocation {
  std::string sourceFolder;
  std::string subFolder;
  std::string file;
  std::string saveFolder;
  std::string stem;
  bool utf8 = false;  // the document, and so its references, are UTF-8 rather than windows-1251
};

// What the picture step reads and writes. saveFolder is in/out: an empty one becomes batchSourceFolder at
// the first relocated picture, and keeps that value.
struct PictureStep {
  bool singleDocumentMode = true;
  BatchSavePolicy policy = BatchSavePolicy::ReplaceOldFile;
  std::string batchSourceFolder;
  std::string saveFolder;
  // Creates the picture folder with its parents and copies the picture over any older copy. May be empty.
  std::function<void(const PictureRelocation&)> copyPicture;
  // References left as written because they point outside the document's folder or are no plain path,
  // as written, in the order met.
  std::vector<std::string> refusedReferences;
};

// The surroundings of one OptimizeDocument call. progress receives positions from 0 to 25 (larger values
// mean a full bar); it may be empty.
struct OptimizeContext {
  FormattingMode mode = FormattingMode::ApproximateCorrespondence;
  std::function<void(int)> progress;
  ProcessingCounters counters;
  PictureStep pictures;
};

// What became of a document: optimized, or left as it was because it has no body start tag.
enum class OptimizeStatus { Optimized, NoBodyStartTag };

// Replaces document by its optimized form: the rebuilt head, a new body start tag, the body walked in
// pieces of about 10000 characters (each ending after a "</p>"), with empty cells filled. documentName is the
// batch entry of the file (empty for a single document), used for its picture folder. Adds to
// context.counters, reports progress from 1 up to 25, and may relocate pictures through context.pictures.
// A document without "<body" or "<BODY" is left unchanged, and the status says so.
// The document holds no zero byte: reading a document drops them (debug builds check it here).
OptimizeStatus OptimizeDocument(std::string& document, std::string_view documentName, OptimizeContext& context);

// The mark that begins a text Word saved as UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// How the META line of an optimized document's head begins; the charset's name follows it, up to a quote.
inline constexpr std::string_view kCharsetLinePrefix = "<META http-equiv=Content-Type content=\"text/html; charset=";

// The charset that a document's head declares, as the new head will name it: utf-8 after a byte-order
// mark, else the value of the first "charset=" before the body start tag when it is not windows-1251, else
// windows-1251.
std::string DeclaredCharset(std::string_view document);

// Whether a document's text is UTF-8 as its head tells: a byte-order mark, or utf-8 (in any letter case) as
// the charset it declares.
bool DeclaresUtf8(std::string_view document);

// The name of the picture folder beside a document file: the file name before its first ".", "report" for
// "report.htm" and "a" for "a.b.htm". A name without "." gets "_files" after it, because a folder of the
// very same name could not stand beside the document, and so does a name with nothing before its first "."
// (".hidden.htm_files"), whose pictures would otherwise lie loose beside it.
std::string PictureFolderName(std::string_view fileName);

// Whether a picture reference points outside its document's folder: a ".." part, a leading "/" or "\", or a
// ":" (a drive letter or a scheme such as http:); or is no plain path: a CR, LF, quote, "<" or ">" in it.
bool PointsOutsideFolder(std::string_view reference);

}  // namespace velldoc
