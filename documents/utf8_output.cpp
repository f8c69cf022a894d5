// Writing an optimized document in UTF-8.
#include "utf8_output.hpp"

#include <utility>

#include "charsets.hpp"
#include "optimizer.hpp"

namespace velldoc {

namespace {

// Where the charset's name stands on the META line of an optimized document: its offset and length. The
// title line comes before it and may hold any text, "charset=" too, but never "</title", so the search
// starts after the title.
std::optional<std::pair<std::size_t, std::size_t>> WrittenCharset(std::string_view document) {
  const std::string_view head = document.substr(0, document.find("<body"));
  const std::size_t titleEnd = head.find("</title");
  const std::size_t line = head.find(kCharsetLinePrefix, titleEnd == std::string_view::npos ? 0 : titleEnd);
  if (line == std::string_view::npos) return std::nullopt;
  const std::size_t start = line + kCharsetLinePrefix.size();
  const std::size_t end = head.find('"', start);
  if (end == std::string_view::npos) return std::nullopt;
  return std::make_pair(start, end - start);
}

}  // namespace

std::optional<Utf8Document> AsUtf8Document(std::string_view document) {
  std::string_view bytes = document;
  // The byte-order mark says UTF-8 to the reader of the bytes; a UTF-8 file needs none.
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  std::optional<platform::Utf8Text> utf8 = platform::Utf8FromCharset(bytes, OptimizedDocumentCharset(document));
  if (!utf8) return std::nullopt;
  Utf8Document result{std::move(utf8->text), utf8->replaced};
  // The META line stands where it stood: the text before it is the same number of characters in UTF-8
  // only if it is ASCII, so it is looked for again.
  if (const auto renamed = WrittenCharset(result.text)) result.text.replace(renamed->first, renamed->second, "utf-8");
  return result;
}

std::string OptimizedDocumentCharset(std::string_view document) {
  const auto written = WrittenCharset(document);
  return written ? std::string(document.substr(written->first, written->second)) : DeclaredCharset(document);
}

bool CanWriteAsUtf8(std::string_view document) {
  return platform::Utf8FromCharset({}, DeclaredCharset(document)).has_value();
}

}  // namespace velldoc
