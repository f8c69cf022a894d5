// Reading the next tag of a walk.
#include "walk_tag.hpp"

#include "byte_scan.hpp"
#include "text_search.hpp"

namespace velldoc {

bool BeginsTag(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size()) return false;
  const char next = text[at + 1];
  return (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' || next == '!' ||
         next == '?' || next == '.';
}

TagSplit SplitNextWalkTag(std::string_view searchable) {
  std::size_t open = FindByte(searchable, '<');
  while (open != kNone && !BeginsTag(searchable, open)) open = FindByte(searchable, '<', open + 1);
  if (open == kNone) return {};
  return SplitTagAt(searchable, open);
}

WalkTag ReadWalkTag(WalkText& walk, const TagSplit& split, bool (*keepsLetters)(std::string_view name)) {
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

void DropScript(WalkText& walk) {
  const std::size_t end = walk.FindScriptEnd();
  if (end != kNone) walk.Advance(end);
}

}  // namespace velldoc
