// The optimization pipeline: one Word document's text in, the compact document's text out.
#pragma once

#include <string>
#include <string_view>

#include "optimizer_types.hpp"

namespace velldoc {

// OptimizeDocument itself is declared in optimizer.hpp; these are the steps of its body walk.

// The length of the piece cut from the front of remainder: all of it up to 10000 characters, else the
// first 10000 and then everything through the first "</p>" after them (the whole rest without one).
std::size_t CutPieceLength(std::string_view remainder);

// Replaces, in this order and with the result of replacing over the whole piece each time, every CR LF by a
// blank, every LF left by a blank (a file whose CR LF became LF reads like its CR LF twin, and "<span", LF,
// "style=..." keeps its name), and every no-break space by a blank: the byte A0 in windows-1251, C2 A0 in
// UTF-8, where a lone A0 ends other letters, such as the Cyrillic "Р".
void BlankLineBreaksAndSpaces(std::string& piece, bool utf8);

// Writes source to out as BlankLineBreaksAndSpaces leaves it, in one pass, and returns its length. out has
// room for source and kBlankingSlack bytes more, which a block written whole may pass over.
inline constexpr std::size_t kBlankingSlack = 16;
std::size_t WriteBlanked(char* out, std::string_view source, bool utf8);

// Removes every comment, from a "<!--" through the first "-->" that begins at or after its first "-";
// a "<!--" without one stays, with all that follows. Word's field codes, the VML copies of its pictures
// and its XML data are such comments, and a browser shows none of them.
void RemoveComments(std::string& piece);

// Whether text begins with the start or end tag of a block: p, br, table, tr, td, ul, li or h1 to h4.
bool BeginsBlockTag(std::string_view text);

// Turns every "> <" whose "<" begins a block tag into "><", from offset from on, in one pass: a join never
// forms a new "> <". "</b> <i>" keeps its blank, "</tr> <tr>" loses it.
void JoinBlockTags(std::string& body, std::size_t from);

// Compacts body after text was appended at oldLength, with the result that replacing "  " by " " and then
// joining block tags over all of body gives, provided body up to oldLength was already compact.
void CompactBodyTail(std::string& body, std::size_t oldLength);

}  // namespace velldoc
