// How a tag walk reads its next tag: where a tag begins, which of its letters are lowered, and how a script
// is passed over.
#pragma once

#include <cstddef>
#include <string_view>

#include "markup_primitives.hpp"
#include "walk_text.hpp"

namespace velldoc {

// Whether the "<" at text[at] begins a tag: an ASCII letter, "/", "!", "?" or "." (the piece end marker)
// follows it. In "if a < b and c <= 2" no "<" does, and a browser shows them as text.
bool BeginsTag(std::string_view text, std::size_t at);

// SplitNextTag for a walk: the tag starts at the first "<" that begins a tag, and every other "<" before it
// is part of before. With no such "<" left there is no tag: before, tag and consumed are all empty.
//   "a < b<i>c" gives before "a < b", tag "<i>".
TagSplit SplitNextWalkTag(std::string_view searchable);

// A tag as a walk reads it, in the walk's own bytes: name is lowercase, without the "/" of an end tag.
struct WalkTag {
  std::string_view text;
  std::string_view name;
  bool endTag = false;
};

// Lowers, in place, the name of the tag that split found at the front of walk (from after its "<" through
// the end of its name as TagName cuts it), and the rest of the tag too unless keepsLetters(name) says that
// the rule for that name writes it as the document has it. A name with no blank or colon after it runs to
// the ">", so such a tag is lowered whole. "<A HREF=\"Ch2.htm\">" reads as "<a HREF=\"Ch2.htm\">".
WalkTag ReadWalkTag(WalkText& walk, const TagSplit& split, bool (*keepsLetters)(std::string_view name));

// Drops what follows a script start tag that the walk has just read, through the ">" after the first
// "</script" (in any letter case): a browser never shows a script's code, and one whose lines the piece
// preparation joined would not run. Without such an end tag only the start tag goes.
void DropScript(WalkText& walk);

}  // namespace velldoc
