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
  // The name's bytes, then maybe the rest of the tag's, are lowered where they lie, so asCut sees them.
  walk.LowerAhead(split.before.size(), 1 + cutName.size());
  WalkTag tag;
  tag.endTag = !cutName.empty() && cutName.front() == '/';
  tag.name = cutName.substr(tag.endTag ? 1 : 0);
  if (!keepsLetters(tag.name)) walk.LowerAhead(split.before.size(), asCut.size());
  tag.text = asCut;
  return tag;
}

void DropScript(WalkText& walk) {
  const std::size_t end = walk.FindScriptEnd();
  if (end != kNone) walk.Advance(end);
}

}  // namespace velldoc
