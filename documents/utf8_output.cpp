// Writing an optimized document in UTF-8.
#include "utf8_output.hpp"

#include "charsets.hpp"
#include "head_rebuild.hpp"
#include "text_search.hpp"

namespace velldoc {

namespace {

// The new head's META line names the charset as "charset=NAME\"": NAME becomes utf-8.
void NameUtf8(std::string& document) {
  const std::size_t body = document.find("<body");
  const std::string_view head = std::string_view(document).substr(0, body);
  const std::size_t at = FindLowered(head, "charset=");
  if (at == kNone) return;
  const std::size_t start = at + 8;
  std::size_t end = start;
  while (end < head.size() && head[end] != '"' && head[end] != '\'' && head[end] != ';' && head[end] != '>') ++end;
  document.replace(start, end - start, "utf-8");
}

}  // namespace

std::optional<Utf8Document> AsUtf8Document(std::string_view document) {
  std::string_view bytes = document;
  // The byte-order mark says UTF-8 to the reader of the bytes; a UTF-8 file needs none.
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  std::optional<platform::Utf8Text> utf8 = platform::Utf8FromCharset(bytes, DeclaredCharset(document));
  if (!utf8) return std::nullopt;
  Utf8Document result{std::move(utf8->text), utf8->replaced};
  NameUtf8(result.text);
  return result;
}

bool CanWriteAsUtf8(std::string_view document) {
  return platform::Utf8FromCharset({}, DeclaredCharset(document)).has_value();
}

}  // namespace velldoc
