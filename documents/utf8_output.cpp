// Writing an optimized document in UTF-8.
#include "utf8_output.hpp"

#include "charsets.hpp"
#include "optimizer.hpp"

namespace velldoc {

namespace {

// Where "charset=" first stands in text, in any letter case, or npos.
std::size_t FindCharsetName(std::string_view text) {
  constexpr std::string_view kName = "charset=";
  for (std::size_t at = 0; at + kName.size() <= text.size(); ++at) {
    std::size_t k = 0;
    while (k < kName.size()) {
      const char c = text[at + k];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kName[k]) break;
      ++k;
    }
    if (k == kName.size()) return at;
  }
  return std::string_view::npos;
}

// The new head's META line names the charset as "charset=NAME\"": NAME becomes utf-8.
void NameUtf8(std::string& document) {
  const std::size_t body = document.find("<body");
  const std::string_view head = std::string_view(document).substr(0, body);
  const std::size_t at = FindCharsetName(head);
  if (at == std::string_view::npos) return;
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
