// Removes span elements that carry no visible text.
#pragma once

#include <cstdint>
#include <string>

#include "optimizer_types.hpp"

namespace velldoc {

// Removes every span, from a "<span" through the character after the first "</span" that follows it, whose
// visible text is empty, blanks or exactly "&nbsp;" and which holds no picture and no line break, and adds 1 to
// context.keptTagTally for each. A removed span with blanks or "&nbsp;" leaves one blank, so that the words
// around it stay apart. Spans with visible text stay whole. With nested spans the inner end tag closes the piece, and the outer end tag stays.
//   "<p><span style='font-size:14.0pt'></span>x</p>" gives "<p>x</p>".
void DropEmptySpans(std::string& element, PassContext& context);
// The same for the part of text from from on, in place; the text before from stays. Returns the start tags
// that the removed spans held, as CountStartTags counts each of them.
std::int64_t DropEmptySpans(std::string& text, std::size_t from, PassContext& context);

}  // namespace velldoc
