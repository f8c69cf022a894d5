// Tells what kind of paragraph an element is: text, picture or empty.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "byte_scan.hpp"
#include "processor.hpp"

namespace velldoc {

// What a fragment shows. The values are those of the first definition (-1, 0, 1).
enum class VisibleText { None = -1, OnlySpace = 0, Text = 1 };

// Text when fragment has visible text other than exactly "&nbsp;", OnlySpace when its visible text is
// exactly "&nbsp;", None when it has none. Blanks and CR LF never count; the fragment's own start tag (up to
// its first ">") and all text inside tags are passed over, and a "<" without a ">" after it ends the text.
// startTagLength, where the caller knows it, is the length of the fragment's start tag through its first ">".
inline VisibleText CheckVisibleText(std::string_view fragment, std::size_t startTagLength = std::string_view::npos);

// The paragraph kinds, with the values of their first definition.
enum class ParagraphKind { Empty = -1, Space = 0, Picture = 1, PictureWithSpace = 2, Text = 3 };

// The kind of element, judged by what precedes its first "</" + name: Text, visible text; PictureWithSpace,
// a picture and exactly "&nbsp;"; Picture, a picture alone; Space, exactly "&nbsp;"; Empty, nothing, or no
// "</" + name at all. Only a paragraph (name "p") can count a picture.
ParagraphKind ClassifyParagraph(std::string_view element, std::string_view name);

// Where the pictures and links of an element stand, from one look at each "<i" and "<a": the first "<img",
// whether a second one follows it, and whether a "<a " stands anywhere.
struct PictureMarks {
  std::size_t firstPicture = std::string_view::npos;
  bool secondPicture = false;
  bool link = false;
};
inline PictureMarks FindPictureMarks(std::string_view element);

// ClassifyParagraph where the caller knows that the first "</" + name of element begins at endTagAt, and
// maybe the length of its start tag, as CheckVisibleText takes it; with the marks of the element's pictures
// and links, which are looked for only in a paragraph without visible text, and are empty elsewhere.
struct ClassifiedParagraph {
  ParagraphKind kind;
  PictureMarks marks;
};
inline ClassifiedParagraph ClassifyParagraph(std::string_view element, std::string_view name, std::size_t endTagAt,
                                             std::size_t startTagLength = std::string_view::npos);

// The checks run once for each paragraph, so their common path is compiled into the caller.
namespace detail {

inline constexpr std::string_view kSpaceEntity = "&nbsp;";

// The verdict where removing the blanks is all that step 1 does: blanks are skipped as they are met.
// Removing the line breaks as well changes nothing inside a tag, where "<" and ">" stay where they are, so
// only a CR in the text that is read needs the literal steps; then there is no verdict.
inline std::optional<VisibleText> CheckVisibleTextWithoutBreaks(std::string_view fragment,
                                                                std::size_t startTagLength) {
  constexpr std::size_t kNoPlace = std::string_view::npos;
  std::size_t at = startTagLength == kNoPlace          ? FindByte(fragment, '>')
                   : startTagLength <= fragment.size() ? startTagLength - 1
                                                       : kNoPlace;
  if (at == kNoPlace) return VisibleText::None;
  char collected[kSpaceEntity.size() + 1];
  std::size_t count = 0;
  ++at;
  while (at < fragment.size() && count <= kSpaceEntity.size()) {
    const char c = fragment[at];
    if (c == '<') {
      at = FindByte(fragment, '>', at);
      if (at == kNoPlace) break;
    } else if (c == '\r') {
      return std::nullopt;
    } else if (c != ' ') {
      // Text that does not begin as "&nbsp;" is visible text, whatever follows.
      if (count == 0 && c != '&') return VisibleText::Text;
      // Mostly the "&nbsp;" of an empty paragraph, taken in one step.
      if (count == 0 && fragment.substr(at).starts_with(kSpaceEntity)) {
        kSpaceEntity.copy(collected, kSpaceEntity.size());
        count = kSpaceEntity.size();
        at += kSpaceEntity.size();
        continue;
      }
      collected[count++] = c;
    }
    ++at;
  }
  if (std::string_view(collected, count) == kSpaceEntity) return VisibleText::OnlySpace;
  return count == 0 ? VisibleText::None : VisibleText::Text;
}

// CheckVisibleText by its literal steps, for a fragment with a CR in its text.
VisibleText CheckVisibleTextLiterally(std::string_view fragment);

}  // namespace detail

inline VisibleText CheckVisibleText(std::string_view fragment, std::size_t startTagLength) {
  if (const auto verdict = detail::CheckVisibleTextWithoutBreaks(fragment, startTagLength)) return *verdict;
  return detail::CheckVisibleTextLiterally(fragment);
}

inline PictureMarks FindPictureMarks(std::string_view element) {
  PictureMarks marks;
  FindByteBeforeWhere(element, '<', 'i', 'a', 0, [&](std::size_t at) {
    const std::string_view from = element.substr(at);
    if (from.starts_with("<img")) {
      if (marks.firstPicture == std::string_view::npos) {
        marks.firstPicture = at;
      } else {
        marks.secondPicture = true;
      }
    } else if (from.starts_with("<a ")) {
      marks.link = true;
    }
    return false;
  }, platform::HasAvx2());
  return marks;
}

inline ClassifiedParagraph ClassifyParagraph(std::string_view element, std::string_view name, std::size_t endTagAt,
                                             std::size_t startTagLength) {
  if (endTagAt == std::string_view::npos) return {ParagraphKind::Empty, {}};
  const VisibleText visible = CheckVisibleText(element.substr(0, endTagAt), startTagLength);
  if (visible == VisibleText::Text) return {ParagraphKind::Text, {}};
  const PictureMarks marks = name == "p" ? FindPictureMarks(element) : PictureMarks{};
  // The first "<img" of the element is that of its content where it ends before the end tag.
  const bool hasPicture = marks.firstPicture != std::string_view::npos && marks.firstPicture + 4 <= endTagAt;
  if (visible == VisibleText::OnlySpace) {
    return {hasPicture ? ParagraphKind::PictureWithSpace : ParagraphKind::Space, marks};
  }
  return {hasPicture ? ParagraphKind::Picture : ParagraphKind::Empty, marks};
}

}  // namespace velldoc
