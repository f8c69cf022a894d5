// What velldoc-cli prints about each file: a line for a person, or one JSON object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "optimizer_types.hpp"

namespace velldoc::cli {

struct FileReport {
  std::string file;
  ProcessingCounters counters;
  std::vector<std::string> warnings;
  std::string error;  // empty when the file was written
};

// "FILE: 812 tags, 590 removed; 40223 -> 11873 bytes, 28350 removed".
std::string HumanLine(const FileReport& report);

// One JSON object on one line, with the keys file, tags, kept_tags, removed_tags, size_before, size_after,
// removed_bytes, warnings and error (null when there is none).
std::string JsonLine(const FileReport& report);

// A JSON string literal of text; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

// A message of the interface texts on one line: its CR LF breaks become single blanks.
std::string OneLine(std::string_view message);

}  // namespace velldoc::cli
