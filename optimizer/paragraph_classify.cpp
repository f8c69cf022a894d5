// Paragraph classification.
#include "paragraph_classify.hpp"

#include <algorithm>
#include <string>

#include "byte_scan.hpp"
#include "markup_primitives.hpp"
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
VisibleText CheckVisibleTextWithoutBreaks(std::string_view fragment) {
  std::size_t at = FindByte(fragment, '>');
  if (at == std::string_view::npos) return VisibleText::None;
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
  if (std::string_view(collected, count) == kSpaceEntity) return VisibleText::OnlySpace;
  return count == 0 ? VisibleText::None : VisibleText::Text;
}

}  // namespace

VisibleText CheckVisibleText(std::string_view fragment) {
  if (FindByte(fragment, '\r') == std::string_view::npos) return CheckVisibleTextWithoutBreaks(fragment);
  std::string text(fragment);
  ReplaceAll(text, " ", "");
  ReplaceAll(text, "\r\n", "");
  const std::size_t startEnd = FindByte(text, '>');
  if (startEnd == kNone) return VisibleText::None;
  std::string collected;
  std::string_view rest = std::string_view(text).substr(startEnd + 1);
  for (;;) {
    const std::size_t open = FindByte(rest, '<');
    if (open == kNone) {
      Collect(collected, rest);
      break;
    }
    Collect(collected, rest.substr(0, open));
    const std::string_view fromOpen = rest.substr(open);
    const std::size_t close = FindByte(fromOpen, '>');
    if (close == kNone) break;
    rest = fromOpen.substr(close + 1);
  }
  if (collected == kSpaceEntity) return VisibleText::OnlySpace;
  return collected.empty() ? VisibleText::None : VisibleText::Text;
}

ParagraphKind ClassifyParagraph(std::string_view element, std::string_view name) {
  const std::string endTag = std::string("</").append(name);
  // One walk over the "<" finds the end tag and, on the way, whether a picture comes before it.
  const std::string_view searchable = element;
  std::size_t end = kNone;
  bool pictureBefore = false;
  for (std::size_t at = FindByte(searchable, '<'); at != kNone; at = FindByte(searchable, '<', at + 1)) {
    // Most tags are neither: the byte after the "<" tells the end tag ("</") and the picture ("<i") apart.
    const char next = at + 1 < searchable.size() ? searchable[at + 1] : '\0';
    if (next == '/' && searchable.substr(at).starts_with(endTag)) {
      end = at;
      break;
    }
    if (next == 'i' && searchable.substr(at).starts_with("<img")) pictureBefore = true;
  }
  if (end == kNone) return ParagraphKind::Empty;
  const std::string_view content = element.substr(0, end);
  const bool hasPicture = name == "p" && pictureBefore;
  switch (CheckVisibleText(content)) {
    case VisibleText::Text:
      return ParagraphKind::Text;
    case VisibleText::OnlySpace:
      return hasPicture ? ParagraphKind::PictureWithSpace : ParagraphKind::Space;
    case VisibleText::None:
      break;
  }
  return hasPicture ? ParagraphKind::Picture : ParagraphKind::Empty;
}

}  // namespace velldoc
