// Document checks.
#include "document_checks.hpp"

#include "text_primitives.hpp"

namespace velldoc {

bool HasClosingHtmlTag(std::string_view text) {
  const std::string_view tail = TailFrom(text, static_cast<Position>(text.size()) - 30);
  return FindText(tail, "</html") > 0 || FindText(tail, "</HTML") > 0;
}

bool HasWordMarker(std::string_view text) { return FindText(text, "Microsoft Word") > 0; }

bool IsUtf16(std::string_view text) { return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"); }

}  // namespace velldoc
