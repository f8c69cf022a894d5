// Tells what kind of paragraph an element is: text, picture or empty.
#pragma once

#include <string_view>

namespace velldoc {

// 1 when fragment has visible text other than exactly "&nbsp;", 0 when its visible text is exactly "&nbsp;",
// -1 when it has none. Blanks and CR LF never count; the fragment's own start tag (up to its first ">") and
// all text inside tags are passed over, and a "<" without a ">" after it ends the text.
int CheckVisibleText(std::string_view fragment);

// The paragraph kinds.
inline constexpr int kTextParagraph = 3;
inline constexpr int kPictureWithSpaceParagraph = 2;
inline constexpr int kPictureParagraph = 1;
inline constexpr int kSpaceParagraph = 0;
inline constexpr int kEmptyParagraph = -1;

// The kind of element, judged by what precedes its first "</" + name: 3 visible text; 2 a picture and
// exactly "&nbsp;"; 1 a picture alone; 0 exactly "&nbsp;"; -1 nothing, or no "</" + name at all. Only a
// paragraph (name "p") can count a picture.
int ClassifyParagraph(std::string_view element, std::string_view name);

}  // namespace velldoc
