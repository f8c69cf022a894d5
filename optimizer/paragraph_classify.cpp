// Paragraph classification.
#include "paragraph_classify.hpp"

#include <algorithm>
#include <optional>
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

// The verdict where removing the blanks is all that step 1 does: blanks are skipped as they are met.
// Removing the line breaks as well changes nothing inside a tag, where "<" and ">" stay where they are, so
// only a CR in the text that is read needs the literal steps; then there is no verdict.
std::optional<VisibleText> CheckVisibleTextWithoutBreaks(std::string_view fragment, std::size_t startTagLength) {
  std::size_t at = startTagLength == kNone          ? FindByte(fragment, '>')
                   : startTagLength <= fragment.size() ? startTagLength - 1
                                                       : kNone;
  if (at == std::string_view::npos) return VisibleText::None;
  char collected[kSpaceEntity.size() + 1];
  std::size_t count = 0;
  ++at;
  while (at < fragment.size() && count <= kSpaceEntity.size()) {
    const char c = fragment[at];
    if (c == '<') {
      at = FindByte(fragment, '>', at);
      if (at == std::string_view::npos) break;
    } else if (c == '\r') {
      return std::nullopt;
    } else if (c != ' ') {
      // Text that does not begin as "&nbsp;" is visible text, whatever follows.
      if (count == 0 && c != '&') return VisibleText::Text;
      collected[count++] = c;
    }
    ++at;
  }
  if (std::string_view(collected, count) == kSpaceEntity) return VisibleText::OnlySpace;
  return count == 0 ? VisibleText::None : VisibleText::Text;
}

}  // namespace

VisibleText CheckVisibleText(std::string_view fragment, std::size_t startTagLength) {
  if (const auto verdict = CheckVisibleTextWithoutBreaks(fragment, startTagLength)) return *verdict;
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
  return ClassifyParagraph(element, name, FindPattern(element, std::string("</").append(name)));
}

ParagraphKind ClassifyParagraph(std::string_view element, std::string_view name, std::size_t endTagAt,
                                std::size_t startTagLength) {
  if (endTagAt == kNone) return ParagraphKind::Empty;
  const std::string_view content = element.substr(0, endTagAt);
  const VisibleText visible = CheckVisibleText(content, startTagLength);
  if (visible == VisibleText::Text) return ParagraphKind::Text;
  const bool hasPicture = name == "p" && FindPattern(content, "<img") != kNone;
  if (visible == VisibleText::OnlySpace) return hasPicture ? ParagraphKind::PictureWithSpace : ParagraphKind::Space;
  return hasPicture ? ParagraphKind::Picture : ParagraphKind::Empty;
}

}  // namespace velldoc
