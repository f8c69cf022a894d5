// Formatting the reports of velldoc-cli.
#include "cli_report.hpp"

#include <cstdio>

#include "code_page.hpp"

namespace velldoc::cli {

// Turns what is known about a processed file into one line of output, plain or JSON, and supplies
// small helpers for the parts. In both forms a negative size means unknown: FileSize returns -1 on
// failure, HumanLine then falls back to the counters and JsonLine writes null for the bytes
// written. Strings reach JSON through JsonString, which keeps the line valid whatever bytes a name
// or message holds.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const std::size_t length = platform::Utf8SequenceLength(text, i);
    if (length == 0) {
      // A length of 0 means no valid sequence starts here. One U+FFFD replaces one byte, and
      // reading resumes at the next.
      out.append("\xEF\xBF\xBD");
      ++i;
      continue;
    }
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out.append(escaped);
    } else {
      // The whole sequence is copied at once, so a character of several bytes is not split.
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out.append("\"");
}

std::string OneLine(std::string_view message) {
  std::string line;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message.substr(i, 2) == "\r\n") {
      // A line break becomes one space, or nothing at the start or after a space. "a", two CR LF
      // pairs, two spaces and "b" give "a b".
      if (!line.empty() && line.back() != ' ') line.push_back(' ');
      // Steps over the CR; the loop itself then steps over the LF.
      ++i;
      continue;
    }
    if (message[i] == ' ' && !line.empty() && line.back() == ' ') continue;
    line.push_back(message[i]);
  }
  return line;
}

std::string ReplacedWarning(std::size_t replaced) {
  return std::to_string(replaced) + (replaced == 1 ? " byte" : " bytes") +
         " invalid in the document's charset became U+FFFD in its UTF-8 form";
}

std::int64_t FileSize(const std::filesystem::path& path) {
  // With an error code a missing file gives -1 instead of an exception, which stays distinct from
  // the 0 of an empty file.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? -1 : static_cast<std::int64_t>(size);
}

std::string HumanLine(const FileReport& report) {
  const ProcessingCounters& c = report.counters;
  // Each size falls back on its own, and the removed count is the difference of the two chosen:
  // 1000 and 400 print 600. It is negative if the result grew.
  const std::int64_t before = report.sourceBytes >= 0 ? report.sourceBytes : c.sizeBefore;
  const std::int64_t after = report.bytesWritten >= 0 ? report.bytesWritten : c.sizeAfter;
  return report.file + ": " + std::to_string(c.tagCount) + " tags, " + std::to_string(c.RemovedTags()) +
         " removed; " + std::to_string(before) + " -> " + std::to_string(after) + " bytes, " +
         std::to_string(before - after) + " removed";
}

std::string JsonLine(const FileReport& report) {
  const ProcessingCounters& c = report.counters;
  std::string line = "{\"file\":" + JsonString(report.file);
  line += ",\"tags\":" + std::to_string(c.tagCount);
  line += ",\"kept_tags\":" + std::to_string(c.keptTagTally);
  line += ",\"removed_tags\":" + std::to_string(c.RemovedTags());
  // Both sizes here come from the counters; "bytes_written" alone is a size on disk.
  line += ",\"size_before\":" + std::to_string(c.sizeBefore);
  line += ",\"size_after\":" + std::to_string(c.sizeAfter);
  line += ",\"removed_bytes\":" + std::to_string(c.RemovedBytes());
  line += ",\"bytes_written\":" + (report.bytesWritten >= 0 ? std::to_string(report.bytesWritten) : "null");
  line += ",\"replaced_bytes\":" + std::to_string(report.replaced);
  line += ",\"warnings\":[";
  for (std::size_t i = 0; i < report.warnings.size(); ++i) {
    if (i > 0) line += ",";
    line += JsonString(report.warnings[i]);
  }
  line += "],\"error\":";
  // A missing error is null and not an empty string, so a reader can test for it directly.
  line += report.error.empty() ? "null" : JsonString(report.error);
  return line + "}";
}

}  // namespace velldoc::cli
