// Dropping empty spans.
#include "span_drop.hpp"

#include <algorithm>

#include "paragraph_classify.hpp"
#include "text_search.hpp"

namespace velldoc {

namespace {

// Whether a span holds any text outside its tags, blanks and "&nbsp;" included: a span of blanks between
// two words stands for a word boundary.
bool HasTextOutsideTags(std::string_view span) {
  const std::size_t startEnd = FindByte(span, '>');
  if (startEnd == kNone) return false;
  std::string_view rest = span.substr(startEnd + 1);
  for (;;) {
    const std::size_t open = FindByte(rest, '<');
    if (open == kNone) return !rest.empty();
    if (open > 0) return true;
    const std::size_t close = FindByte(rest, '>', open);
    if (close == kNone) return false;
    rest.remove_prefix(close + 1);
  }
}

}  // namespace

void DropEmptySpans(std::string& element, PassContext& context) {
  std::string_view rest = element;
  std::string out;
  bool changed = false;
  for (;;) {
    const std::size_t start = FindPattern(rest, "<span");
    if (start == kNone) break;
    const std::size_t close = FindPattern(rest, "</span", start + 1);
    if (close == kNone) break;
    const std::size_t end = std::min(rest.size(), close + 7);
    const std::string_view span = rest.substr(start, end - start);
    if (!changed) out.reserve(element.size());
    changed = true;
    out.append(rest.substr(0, start));
    if (CheckVisibleText(span) != VisibleText::Text && FindPattern(span, "<img") == kNone && FindPattern(span, "<br") == kNone) {
      ++context.keptTagTally;
      if (HasTextOutsideTags(span)) out.push_back(' ');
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
