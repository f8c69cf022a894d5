// Paragraph classification.
#include "paragraph_classify.hpp"

#include <algorithm>
#include <string>

#include "byte_scan.hpp"
#include "markup_primitives.hpp"
#include "text_primitives.hpp"
#include "text_search.hpp"

namespace velldoc {

namespace {

constexpr std::string_view kSpaceEntity = "&nbsp;";

// Keeps as much of the collected text as the verdict needs: more than "&nbsp;" is visible text whatever
// follows.
void Collect(std::string& collected, std::string_view text) {
  const std::size_t room = kSpaceEntity.size() + 1 - std::min(collected.size(), kSpaceEntity.size() + 1);
  collected.append(text.substr(0, std::min(room, text.size())));
}

}  // namespace

namespace {

// The verdict for a fragment without CR, where removing the blanks is all that step 1 does:
// blanks are skipped as they are met.
int CheckVisibleTextWithoutBreaks(std::string_view fragment) {
  std::size_t at = FindByte(fragment, '>');
  if (at == std::string_view::npos) return -1;
  char collected[kSpaceEntity.size() + 1];
  std::size_t count = 0;
  ++at;
  while (at < fragment.size() && count <= kSpaceEntity.size()) {
    const char c = fragment[at];
    if (c == '<') {
      at = FindByte(fragment, '>', at);
      if (at == std::string_view::npos) break;
    } else if (c != ' ') {
      collected[count++] = c;
    }
    ++at;
  }
  if (std::string_view(collected, count) == kSpaceEntity) return 0;
  return count == 0 ? -1 : 1;
}

}  // namespace

int CheckVisibleText(std::string_view fragment) {
  if (FindByte(fragment, '\r') == std::string_view::npos) return CheckVisibleTextWithoutBreaks(fragment);
  std::string text(fragment);
  ReplaceAll(text, " ", "");
  ReplaceAll(text, "\r\n", "");
  const Position startEnd = FindChar(text, '>');
  if (startEnd < 0) return -1;
  std::string collected;
  std::string_view rest = TailFrom(text, startEnd + 1);
  for (;;) {
    const Position open = FindChar(rest, '<');
    if (open < 0) {
      Collect(collected, rest);
      break;
    }
    Collect(collected, TextBefore(rest, open));
    const std::string_view fromOpen = TailFrom(rest, open);
    const Position close = FindChar(fromOpen, '>');
    if (close < 0) break;
    rest = TailFrom(fromOpen, close + 1);
  }
  if (collected == kSpaceEntity) return 0;
  return collected.empty() ? -1 : 1;
}

int ClassifyParagraph(std::string_view element, std::string_view name) {
  const std::string endTag = std::string("</").append(name);
  // One walk over the "<" finds the end tag and, on the way, whether a picture comes before it.
  const std::string_view searchable = element;
  std::size_t end = kNone;
  bool pictureBefore = false;
  for (std::size_t at = FindByte(searchable, '<'); at != kNone; at = FindByte(searchable, '<', at + 1)) {
    const std::string_view from = searchable.substr(at);
    if (from.starts_with(endTag)) {
      end = at;
      break;
    }
    if (from.starts_with("<img")) pictureBefore = true;
  }
  if (end == kNone) return kEmptyParagraph;
  const std::string_view content = element.substr(0, end);
  const bool hasPicture = name == "p" && pictureBefore;
  switch (CheckVisibleText(content)) {
    case 1:
      return kTextParagraph;
    case 0:
      return hasPicture ? kPictureWithSpaceParagraph : kSpaceParagraph;
    default:
      return hasPicture ? kPictureParagraph : kEmptyParagraph;
  }
}

}  // namespace velldoc
