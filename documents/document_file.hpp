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
  bool fromUtf16 = false;    // the file was UTF-16, and the text is its UTF-8 form
  std::size_t replaced = 0;  // UTF-16 units that were no characters, each now U+FFFD
};

// A document's text from its file's bytes: by the line rule, after a UTF-16 page (one that begins with FF FE
// or FE FF) has become UTF-8 with its byte-order mark; any other text stays undecoded.
LoadedDocument DecodeDocumentBytes(std::string bytes);

// The file's bytes as DecodeDocumentBytes gives them.
LoadedDocument LoadDocumentFile(const std::filesystem::path& path);

// Writes text by the line rule, replacing the file atomically: a failed write leaves an old file whole.
platform::FileResult StoreDocumentFile(std::string_view text, const std::filesystem::path& path);

}  // namespace velldoc
