// Document checks.
#include "document_checks.hpp"

namespace velldoc {

bool HasClosingHtmlTag(std::string_view text) {
  // The last 31 characters: a closing tag that a few line ends or blanks follow.
  const std::string_view tail = text.substr(text.size() > 30 ? text.size() - 31 : 0);
  return tail.find("</html") != std::string_view::npos || tail.find("</HTML") != std::string_view::npos;
}

bool HasWordMarker(std::string_view text) { return text.find("Microsoft Word") != std::string_view::npos; }

bool IsUtf16(std::string_view text) { return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"); }

}  // namespace velldoc
