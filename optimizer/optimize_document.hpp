// The optimization pipeline: one Word document's text in, the compact document's text out.
#pragma once

#include <string>
#include <string_view>

#include "optimizer_types.hpp"

namespace velldoc {

// Replaces document by its optimized form: the rebuilt head, a new body start tag, the body walked in
// pieces of about 10000 characters (each ending after a "</p>"), with empty cells filled. documentName is the
// batch entry of the file (empty for a single document), used for its picture folder. Adds to
// context.counters (tags and kept tags), reports progress from 1 up to 25, and may relocate pictures
// through context.pictures. A document without "<body" or "<BODY" is left unchanged, and the status says so.
// The document holds no zero byte: reading a document drops them (debug builds check it here).
OptimizeStatus OptimizeDocument(std::string& document, std::string_view documentName, OptimizeContext& context);

// The length of the piece cut from the front of remainder: all of it up to 10000 characters, else the
// first 10000 and then everything through the first "</p>" after them (the whole rest without one).
std::size_t CutPieceLength(std::string_view remainder);

// Replaces, in this order and with the result of replacing over the whole piece each time, every CR LF by a
// blank, every LF left by a blank (a file whose CR LF became LF reads like its CR LF twin, and "<span", LF,
// "style=..." keeps its name), and every no-break space by a blank: the byte A0 in windows-1251, C2 A0 in
// UTF-8, where a lone A0 ends other letters, such as the Cyrillic "Р".
void BlankLineBreaksAndSpaces(std::string& piece, bool utf8);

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
