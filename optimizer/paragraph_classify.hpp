// Tells what kind of paragraph an element is: text, picture or empty.
#pragma once

#include <cstddef>
#include <string_view>

namespace velldoc {

// What a fragment shows. The values are those of the first definition (-1, 0, 1).
enum class VisibleText { None = -1, OnlySpace = 0, Text = 1 };

// Text when fragment has visible text other than exactly "&nbsp;", OnlySpace when its visible text is
// exactly "&nbsp;", None when it has none. Blanks and CR LF never count; the fragment's own start tag (up to
// its first ">") and all text inside tags are passed over, and a "<" without a ">" after it ends the text.
// startTagLength, where the caller knows it, is the length of the fragment's start tag through its first ">".
VisibleText CheckVisibleText(std::string_view fragment, std::size_t startTagLength = std::string_view::npos);

// The paragraph kinds, with the values of their first definition.
enum class ParagraphKind { Empty = -1, Space = 0, Picture = 1, PictureWithSpace = 2, Text = 3 };

// The kind of element, judged by what precedes its first "</" + name: Text, visible text; PictureWithSpace,
// a picture and exactly "&nbsp;"; Picture, a picture alone; Space, exactly "&nbsp;"; Empty, nothing, or no
// "</" + name at all. Only a paragraph (name "p") can count a picture.
ParagraphKind ClassifyParagraph(std::string_view element, std::string_view name);
// The same where the caller knows that the first "</" + name of element begins at endTagAt, and maybe the
// length of its start tag, as CheckVisibleText takes it.
ParagraphKind ClassifyParagraph(std::string_view element, std::string_view name, std::size_t endTagAt,
                                std::size_t startTagLength = std::string_view::npos);

}  // namespace velldoc
