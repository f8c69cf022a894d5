// How a tag walk reads its next tag: where a tag begins, which of its letters are lowered, and how a script
// is passed over.
#pragma once

#include <cstddef>
#include <string_view>

#include "byte_scan.hpp"
#include "markup_primitives.hpp"
#include "text_search.hpp"
#include "walk_text.hpp"

namespace velldoc {

// Whether the "<" at text[at] begins a tag: an ASCII letter, "/", "!", "?" or "." (the piece end marker)
// follows it. In "if a < b and c <= 2" no "<" does, and a browser shows them as text.
inline bool BeginsTag(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size()) return false;
  const char next = text[at + 1];
  return (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' || next == '!' ||
         next == '?' || next == '.';
}

// SplitNextTag for a walk: the tag starts at the first "<" that begins a tag, and every other "<" before it
// is part of before. With no such "<" left there is no tag: before, tag and consumed are all empty.
//   "a < b<i>c" gives before "a < b", tag "<i>".
inline TagSplit SplitNextWalkTag(std::string_view searchable) {
  std::size_t open = FindByte(searchable, '<');
  while (open != std::string_view::npos && !BeginsTag(searchable, open)) open = FindByte(searchable, '<', open + 1);
  if (open == std::string_view::npos) return {};
  return SplitTagAt(searchable, open);
}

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
template <typename KeepsLetters>
WalkTag ReadWalkTag(WalkText& walk, const TagSplit& split, KeepsLetters keepsLetters) {
  const std::string_view asCut = split.tag;
  const std::string_view cutName = TagName(asCut);
  WalkTag tag;
  tag.endTag = !cutName.empty() && cutName.front() == '/';
  tag.name = cutName.substr(tag.endTag ? 1 : 0);
  // The rule is chosen by the name as lowered, which is read from a copy when it is short, as names are;
  // then the bytes are lowered where they lie, the name alone or the whole tag, so asCut sees them.
  char lowered[16];
  bool keeps = false;
  if (tag.name.size() <= sizeof lowered) {
    for (std::size_t i = 0; i < tag.name.size(); ++i) lowered[i] = LowerByte(tag.name[i]);
    keeps = keepsLetters(std::string_view(lowered, tag.name.size()));
  } else {
    walk.LowerAhead(split.before.size(), 1 + cutName.size());
    keeps = keepsLetters(tag.name);
  }
  walk.LowerAhead(split.before.size(), keeps ? 1 + cutName.size() : asCut.size());
  tag.text = asCut;
  return tag;
}

// Drops what follows a script start tag that the walk has just read, through the ">" after the first
// "</script" (in any letter case): a browser never shows a script's code, and one whose lines the piece
// preparation joined would not run. Without such an end tag only the start tag goes.
void DropScript(WalkText& walk);

}  // namespace velldoc
