// An optimized document as it is written in UTF-8: the last step before writing, after the optimizer has
// worked on the document's own bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velldoc {

struct Utf8Document {
  std::string text;
  std::size_t replaced = 0;  // bytes that were invalid in the document's charset, each now U+FFFD
};

// The document's text transcoded from the charset that its head declares (its META line; utf-8 after a
// byte-order mark; windows-1251 when it names none), with that META line naming utf-8. Entities stay as they
// are; only bytes change. Nothing when the system cannot convert from that charset.
//   A windows-1251 "<title>\xCF\xF0\xE8</title>" becomes "<title>При</title>" in UTF-8.
std::optional<Utf8Document> AsUtf8Document(std::string_view document);

// The charset that an optimized document's META line names, which AsUtf8Document converts from; for any other
// text, the one its head declares.
std::string OptimizedDocumentCharset(std::string_view document);

// Whether AsUtf8Document can convert a document of this text: its declared charset is one the system knows.
bool CanWriteAsUtf8(std::string_view document);

}  // namespace velldoc
