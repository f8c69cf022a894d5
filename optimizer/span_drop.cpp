// Dropping empty spans.
#include "span_drop.hpp"

#include <algorithm>

#include "paragraph_classify.hpp"
#include "text_search.hpp"

namespace velldoc {

void DropEmptySpans(std::string& element, PassContext& context) {
  std::string_view rest = element;
  std::string out;
  bool changed = false;
  for (;;) {
    const std::size_t start = FindFrom(rest, "<span");
    if (start == kNone) break;
    const std::size_t close = FindFrom(rest, "</span", start + 1);
    if (close == kNone) break;
    const std::size_t end = std::min(rest.size(), close + 7);
    const std::string_view span = rest.substr(start, end - start);
    if (!changed) out.reserve(element.size());
    changed = true;
    out.append(rest.substr(0, start));
    if (CheckVisibleText(span) <= 0) {
      ++context.keptTagCount;
    } else {
      out.append(span);
    }
    rest.remove_prefix(end);
  }
  if (!changed) return;
  out.append(rest);
  element = std::move(out);
}

}  // namespace velldoc
