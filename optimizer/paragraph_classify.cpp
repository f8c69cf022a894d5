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

using detail::kSpaceEntity;

// Keeps as much of the collected text as the verdict needs: more than "&nbsp;" is visible text whatever
// follows.
void Collect(std::string& collected, std::string_view text) {
  // Seven characters at most are ever held: with "&nbsp;" collected, room is 7 - 6 = 1, and once
  // full it is 0. The inner min keeps the unsigned subtraction from wrapping.
  const std::size_t room = kSpaceEntity.size() + 1 - std::min(collected.size(), kSpaceEntity.size() + 1);
  collected.append(text.substr(0, std::min(room, text.size())));
}

}  // namespace

namespace detail {

VisibleText CheckVisibleTextLiterally(std::string_view fragment) {
  std::string text(fragment);
  // Blanks go before line breaks, so a CR and LF parted only by blanks still meet and are dropped;
  // a lone CR or LF stays and counts as text.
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
    // The text collected so far is still judged below.
    if (close == kNone) break;
    rest = fromOpen.substr(close + 1);
  }
  // "&nbsp;&nbsp;" was collected as "&nbsp;&", which differs here and so counts as Text.
  if (collected == kSpaceEntity) return VisibleText::OnlySpace;
  return collected.empty() ? VisibleText::None : VisibleText::Text;
}

}  // namespace detail

ParagraphKind ClassifyParagraph(std::string_view element, std::string_view name) {
  // No start tag length is passed, so the check looks for the first ">" itself.
  return ClassifyParagraph(element, name, FindPattern(element, std::string("</").append(name))).kind;
}

}  // namespace velldoc
