// What a piece's text becomes before its walk: its line breaks and no-break spaces blanks, "font-size: "
// closed up, and its comments gone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "processor.hpp"

namespace velldoc {

// Replaces, in this order and with the result of replacing over the whole piece each time, every CR LF by a
// blank, every LF left by a blank (a file whose CR LF became LF reads like its CR LF twin, and "<span", LF,
// "style=..." keeps its name), and every no-break space by a blank: the byte A0 in windows-1251, C2 A0 in
// UTF-8, where a lone A0 ends other letters, such as the Cyrillic "Р". The step as the rules state it;
// WritePreparedPiece makes it on the way.
void BlankLineBreaksAndSpaces(std::string& piece, bool utf8);

// Removes every comment, from a "<!--" through the first "-->" that begins at or after its first "-";
// a "<!--" without one stays, with all that follows. Word's field codes, the VML copies of its pictures
// and its XML data are such comments, and a browser shows none of them.
void RemoveComments(std::string& piece);

// How many bytes more than the text its room must have: a block of sixteen is stored whole.
inline constexpr std::size_t kBlankingSlack = 16;

// Writes source to out as BlankLineBreaksAndSpaces, then replacing every "font-size: " by "font-size:",
// then RemoveComments leave it, in one pass, and returns its length. out has room for source and
// kBlankingSlack bytes more. wide takes 32 bytes at a time, where the processor can.
std::size_t WritePreparedPiece(char* out, std::string_view source, bool utf8, bool wide = platform::HasAvx2());

}  // namespace velldoc
