// Dropping empty spans.
#include "span_drop.hpp"

#include <algorithm>
#include <cstring>

#include "markup_primitives.hpp"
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

void DropEmptySpans(std::string& element, PassContext& context) { DropEmptySpans(element, 0, context); }

std::int64_t DropEmptySpans(std::string& text, std::size_t from, PassContext& context) {
  // What stays moves down in place: it is never longer than what was read, so the spans still to be
  // judged lie after all that was written.
  char* const data = text.data();
  std::size_t read = from;
  std::size_t write = from;
  std::int64_t removedStartTags = 0;
  const auto keep = [&](std::size_t length) {
    if (write != read) std::memmove(data + write, data + read, length);
    write += length;
    read += length;
  };
  for (;;) {
    const std::string_view rest = std::string_view(text).substr(read);
    const std::size_t start = FindPattern(rest, "<span");
    if (start == kNone) break;
    const std::size_t close = FindPattern(rest, "</span", start + 1);
    if (close == kNone) break;
    const std::size_t end = std::min(rest.size(), close + 7);
    keep(start);
    const std::string_view span = rest.substr(start, end - start);
    if (CheckVisibleText(span) != VisibleText::Text && FindPattern(span, "<img") == kNone && FindPattern(span, "<br") == kNone) {
      ++context.keptTagTally;
      removedStartTags += CountStartTags(span);
      const bool blank = HasTextOutsideTags(span);
      read += span.size();
      if (blank) data[write++] = ' ';
    } else {
      keep(span.size());
    }
  }
  keep(text.size() - read);
  text.resize(write);
  return removedStartTags;
}

}  // namespace velldoc
