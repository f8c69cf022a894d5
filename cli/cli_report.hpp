// What velldoc-cli prints about each file: a line for a person, or one JSON object.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "optimizer.hpp"

namespace velldoc::cli {

struct FileReport {
  std::string file;
  ProcessingCounters counters;    // as the optimizer counts, on the text with its line ends made CR LF
  std::int64_t sourceBytes = -1;  // the source file's size on disk; -1 when unknown
  std::int64_t bytesWritten = -1;  // the written file's size on disk (or the bytes sent to standard output)
  std::size_t replaced = 0;        // bytes invalid in the document's charset, U+FFFD in its UTF-8 form
  std::vector<std::string> warnings;
  std::string error;  // empty when the file was written
};

// The warning for bytes that were invalid in their charset: "3 bytes invalid in its charset became U+FFFD".
std::string ReplacedWarning(std::size_t replaced);

// "FILE: 812 tags, 590 removed; 40223 -> 11873 bytes, 28350 removed": the sizes are those of the source and
// of the written file on disk, where they are known, else the optimizer's.
std::string HumanLine(const FileReport& report);

// One JSON object on one line, with the keys file, tags, kept_tags, removed_tags, size_before, size_after,
// removed_bytes (the optimizer's counts), bytes_written (null when nothing was written), replaced_bytes
// (invalid bytes made U+FFFD in a UTF-8 result), warnings and error (null when there is none).
std::string JsonLine(const FileReport& report);

// The size of a file on disk; -1 when it cannot be told.
std::int64_t FileSize(const std::filesystem::path& path);

// A JSON string literal of text; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

// A message of the interface texts on one line: its CR LF breaks become single blanks.
std::string OneLine(std::string_view message);

}  // namespace velldoc::cli
