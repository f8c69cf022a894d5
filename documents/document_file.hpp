// The reader and writer of every text file of the program: both cut a text into lines at CR and end every
// line with CR LF.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "file_io.hpp"

namespace velldoc {

// The text as its lines: a line ends at a CR (an LF right after it belongs to the same break; any other LF
// is an ordinary character), the text after the last CR is one more line when not empty, and every line is
// followed by CR LF. Every zero byte is dropped, alone: it never cuts off the rest of its line (in a file
// whose lines end in LF alone that line is the rest of the document), so no text that the optimizer is given
// holds one. So "a\nb" gives "a\nb\r\n", "a\rb" gives "a\r\nb\r\n", "a\0b" gives "ab\r\n", and "" gives "".
std::string ApplyLineRule(std::string_view text);
// The same, in place: a text that needs no more than a final CR LF is not copied.
void ApplyLineRuleInPlace(std::string& text);

struct LoadedDocument {
  std::string text;  // empty when the file cannot be read
  bool ok = true;
  std::string error;  // names the file and the system's reason
};

// The file's bytes, undecoded, by the line rule.
LoadedDocument LoadDocumentFile(const std::filesystem::path& path);

// Writes text by the line rule, replacing the file atomically: a failed write leaves an old file whole.
platform::FileResult StoreDocumentFile(std::string_view text, const std::filesystem::path& path);

}  // namespace velldoc
