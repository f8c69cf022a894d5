// Filling empty cells.
#include "cell_fill.hpp"

#include "text_search.hpp"

namespace velldoc {

void FillEmptyCells(std::string& body, std::int64_t& keptTagCount) {
  std::string_view rest = body;
  std::string result;
  result.reserve(body.size() + body.size() / 8);
  for (;;) {
    const std::size_t start = FindFrom(rest, "<td");
    if (start == kNone) break;
    const std::size_t close = FindFrom(rest, "</td>", start);
    if (close == kNone) break;
    const std::string_view cell = rest.substr(start, close + 5 - start);
    const std::size_t startTagEnd = FindCharFrom(cell, '>');
    if (startTagEnd != kNone && start + startTagEnd + 1 == close) {
      result.append(rest.substr(0, start + startTagEnd + 1)).append("<p>&nbsp;</p></td>");
      --keptTagCount;
    } else {
      result.append(rest.substr(0, close + 5));
    }
    rest.remove_prefix(close + 5);
  }
  result.append(rest);
  body = std::move(result);
}

}  // namespace velldoc
