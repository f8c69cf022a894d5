// The markup primitives built on the string primitives: cutting out tags, elements, attributes and
// declarations, replacing and counting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "byte_scan.hpp"

namespace velldoc {

// Splits rest at its next tag. before is the text before the first "<" (empty when rest has none or begins
// with it); tag runs from that "<" (from the start of rest when there is none) through the next ">", and is
// empty when no ">" follows; rest keeps what follows that ">", or is cut to begin at the "<" when no ">"
// follows. name is the tag's name as TagName gives it.
//   "x<o:p></o:p>y" gives before "x", tag "<o:p>", name "o:", rest "</o:p>y".
void TakeNextTag(std::string& rest, std::string& before, std::string& tag, std::string& name);

// The name of a cut tag: the tag without its "<", cut before its first blank or after its first colon,
// whichever comes first, or without its last character when it has neither; "!" for every tag whose name
// begins with "!". "<p class=x>" gives "p", "</o:p>" gives "/o:", "<!-- x -->" gives "!", "<>" gives "".
inline std::string_view TagName(std::string_view tag) {
  std::string_view name = tag.empty() ? tag : tag.substr(1);
  std::size_t cut = 0;
  while (cut < name.size() && name[cut] != ' ' && name[cut] != ':') ++cut;
  if (cut < name.size() && name[cut] == ' ') {
    name = name.substr(0, cut);
  } else if (cut < name.size() && name[cut] == ':') {
    name = name.substr(0, cut + 1);
  } else if (!name.empty()) {
    name.remove_suffix(1);
  }
  if (!name.empty() && name.front() == '!') return "!";
  return name;
}

// The zero-based form of TakeNextTag on a view: where the parts lie and how much of the rest is consumed.
struct TagSplit {
  std::string_view before;
  std::string_view tag;
  std::size_t consumed = 0;
  bool strayOpen = false;  // before holds a "<" that begins no tag (set by SplitNextWalkTag only)
};
TagSplit SplitNextTag(std::string_view searchable);
// The same with the tag starting at start: before is what precedes it, and a tag without a ">" after it is
// empty, with consumed = start.
// SplitTagAt where the caller has found the first ">" from start, at close (npos where there is none).
inline TagSplit SplitTagThrough(std::string_view searchable, std::size_t start, std::size_t close) {
  TagSplit split;
  split.before = searchable.substr(0, start);
  if (close == std::string_view::npos) {
    split.consumed = start;
    return split;
  }
  split.tag = searchable.substr(start, close - start + 1);
  split.consumed = close + 1;
  return split;
}
inline TagSplit SplitTagAt(std::string_view searchable, std::size_t start) {
  return SplitTagThrough(searchable, start, FindByte(searchable, '>', start));
}

// The text from the first "<" + name through the character after the first "</" + name; empty when either
// is missing or the start lies after that end. "<title" also matches "<titles".
std::string ExtractElement(std::string_view text, std::string_view name);

// The token from the first occurrence of name up to the next blank, else up to the next ">"; empty when the
// name is missing or neither follows it. "<td width=50>" and "width" give "width=50".
std::string ExtractAttribute(std::string_view text, std::string_view name);
// The same token as a view of text. With ignoringCase, name (lowercase) is found as in the lowered text,
// and the token keeps the letters of text.
std::string_view AttributeToken(std::string_view text, std::string_view name, bool ignoringCase = false);

// The token from the first occurrence of name up to the next ";", else up to the next single quote, else to
// the end of text; empty when the name is missing.
std::string ExtractCssProperty(std::string_view text, std::string_view name);

// Replaces every occurrence of pattern, with the result that searching again from the start after each
// replacement gives. pattern must not be empty and replacement must not contain it.
void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement);

// ReplaceAll(text, "  ", " ") in place: every run of blanks becomes one blank.
void CollapseBlankRuns(std::string& text);
// The same from from on, where the blank at from - 1, if any, begins a run; the part before from stays.
// Returns where the collapsed text ends; what lies from there up to limit is left over for the caller to
// erase.
std::size_t CollapseBlankRunsFrom(std::string& text, std::size_t from, std::size_t limit);

// Appends input to out with every occurrence of pattern replaced, where out itself holds no occurrence: the
// result is what ReplaceAll gives on out + input. Used to compact a growing output where it grows.
void AppendReplacing(std::string& out, std::string_view input, std::string_view pattern,
                     std::string_view replacement);

// The longest text that the counts below take as one piece.
inline constexpr std::size_t kCountPieceSize = 10000;

// Counts occurrences of pattern in pieces of 9999 characters (the last one up to 10000); a match that
// straddles two pieces is not counted, and after a match the search resumes three characters after the
// match's first character. An empty pattern counts 0.
std::int64_t CountOccurrences(std::string_view text, std::string_view pattern);

// CountOccurrences(text, "<") - CountOccurrences(text, "</") in one pass: the start tags, comments and
// declarations of a text, which is how tags are counted.
std::int64_t CountStartTags(std::string_view text);

// CountStartTags of a text that holds at most one "<", at its start, such as one tag: one for a start tag,
// none for an end tag or a text without a tag. nullopt where another "<" stands in it. Such texts, written
// one after another, count as many start tags together as they do apart: each of their "<" begins a part of
// three characters or more, so no match passes over the next one.
inline std::optional<std::int64_t> CountStartTagsOfTag(std::string_view text) {
  if (text.empty()) return 0;
  if (FindByte(text, '<', 1) != std::string_view::npos) return std::nullopt;
  if (text[0] != '<') return 0;
  return text.size() > 1 && text[1] == '/' ? 0 : 1;
}
// CountStartTagsOfTag of an end tag read under name, a name without a "<" that a rule compares it with: an
// end tag three characters longer than its name is "</" + name + ">", and starts none.
inline std::optional<std::int64_t> CountStartTagsOfEndTag(std::string_view tag, std::string_view name) {
  if (tag.size() == name.size() + 3) return 0;
  return CountStartTagsOfTag(tag);
}
// CountStartTags of text followed by tail, without joining them.
std::int64_t CountStartTags(std::string_view text, std::string_view tail);

}  // namespace velldoc
