// The five string primitives that every rule of the optimizer is phrased in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velldoc {

// Positions are 1-based and count bytes; a search that finds nothing gives kNotFound, never 0.
using Position = std::ptrdiff_t;
inline constexpr Position kNotFound = -1;

// Position of the first occurrence of pattern in text, or kNotFound. An empty pattern gives
// Length(text) + 1.
Position FindText(std::string_view text, std::string_view pattern);

// Position of the first occurrence of c, or kNotFound.
Position FindChar(std::string_view text, char c);

// The characters from position on. A position below 1 gives the whole text; one past the end, the empty text.
std::string_view TailFrom(std::string_view text, Position position);

// Removes the last count characters; a count at or above the length empties the text, one of 0 or below
// leaves it unchanged.
void DropTail(std::string& text, Position count);

// A copy with A-Z lowered to a-z; every other byte, the Cyrillic letters of windows-1251 included, is kept.
std::string LowerAscii(std::string_view text);

// The two cutting idioms: the text before position p (empty for kNotFound), and the text up to and
// including p (empty for kNotFound).
std::string_view TextBefore(std::string_view text, Position p);
std::string_view TextThrough(std::string_view text, Position p);

}  // namespace velldoc
