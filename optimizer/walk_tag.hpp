// How a tag walk reads its next tag: where a tag begins, which of its letters are lowered, and how a script
// is passed over.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "byte_scan.hpp"
#include "markup_primitives.hpp"
#include "text_search.hpp"
#include "walk_text.hpp"

namespace velldoc {

namespace detail {
// The bytes that may follow a "<" that begins a tag, looked up instead of compared: every "<" asks.
inline constexpr auto kBeginsTagAfterOpen = [] {
  std::array<bool, 256> table{};
  for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = true;
  for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<std::size_t>(c)] = true;
  for (const char c : {'/', '!', '?', '.'}) table[static_cast<unsigned char>(c)] = true;
  return table;
}();
}  // namespace detail

// Whether the "<" at text[at] begins a tag: an ASCII letter, "/", "!", "?" or "." (the piece end marker)
// follows it. In "if a < b and c <= 2" no "<" does, and a browser shows them as text.
inline bool BeginsTag(std::string_view text, std::size_t at) {
  return at + 1 < text.size() && detail::kBeginsTagAfterOpen[static_cast<unsigned char>(text[at + 1])];
}

// SplitNextTag for a walk: the tag starts at the first "<" that begins a tag, and every other "<" before it
// is part of before. With no such "<" left there is no tag: before, tag and consumed are all empty.
//   "a < b<i>c" gives before "a < b", tag "<i>".
inline TagSplit SplitNextWalkTag(std::string_view searchable) {
#if defined(__SSE2__)
  // Most tags lie close ahead, and many begin and end in the first sixteen bytes: their "<" and ">" are
  // found in one block, which the searches for the next "<" and ">" would each read again.
  if (searchable.size() >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(searchable.data()));
    const auto opens = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('<'))));
    const std::size_t open =
        opens != 0 ? static_cast<std::size_t>(std::countr_zero(opens)) : FindByte(searchable, '<', 16);
    if (open != std::string_view::npos && BeginsTag(searchable, open)) {
      if (open >= 16) return SplitTagAt(searchable, open);
      const unsigned closes =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('>')))) >> open << open;
      return SplitTagThrough(searchable, open,
                             closes != 0 ? static_cast<std::size_t>(std::countr_zero(closes))
                                         : FindByte(searchable, '>', 16));
    }
  }
#endif
  std::size_t open = FindByte(searchable, '<');
  bool stray = false;
  while (open != std::string_view::npos && !BeginsTag(searchable, open)) {
    stray = true;
    open = FindByte(searchable, '<', open + 1);
  }
  if (open == std::string_view::npos) return {};
  TagSplit split = SplitTagAt(searchable, open);
  split.strayOpen = stray;
  return split;
}

// The name of Word's own tags, such as "<o:p>", as the walks read it, and the end tag that most often
// follows "<o:p>" at once.
inline constexpr std::string_view kOfficeName = "o:";
inline constexpr std::string_view kOfficeEndTag = "</o:p>";

// A tag as a walk reads it, in the walk's own bytes: name is lowercase, without the "/" of an end tag.
struct WalkTag {
  std::string_view text;
  std::string_view name;
  bool endTag = false;
};

// Lowers, in place, the name of the tag that split found at the front of walk (from after its "<" through
// the end of its name as TagName cuts it), and the rest of the tag too unless keepsLetters(name, endTag) says
// that the rule for that tag writes it as the document has it, or lowers it itself where it must. A name
// with no blank or colon after it runs to the ">", so such a tag is lowered whole. "<A HREF=\"Ch2.htm\">"
// reads as "<a HREF=\"Ch2.htm\">".
#if defined(__SSE2__)
// ReadWalkTag from one block of the sixteen bytes after the "<", where the walk's text holds them (past the
// end of a window too: the bytes after the tag are written back as they were) and the name as TagName cuts
// it fits in them; false, with nothing done, where it does not.
template <typename KeepsLetters>
bool ReadShortWalkTag(WalkText& walk, const TagSplit& split, KeepsLetters keepsLetters, WalkTag& tag) {
  const std::string_view asCut = split.tag;
  if (walk.BytesAhead() - split.before.size() < 17 || asCut.size() < 2) return false;
  char* const name = walk.Ahead(split.before.size() + 1);
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name));
  // The name runs to the first blank or through the first colon, else to the ">" that ends the tag.
  const std::size_t region = asCut.size() - 1;
  const unsigned inRegion = region >= 16 ? 0xFFFFu : (1u << region) - 1;
  const auto stops = static_cast<unsigned>(_mm_movemask_epi8(
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(':'))))) &
                     inRegion;
  std::size_t length = region - 1;
  if (stops != 0) {
    const auto stop = static_cast<std::size_t>(std::countr_zero(stops));
    length = name[stop] == ':' ? stop + 1 : stop;
  } else if (region > 16) {
    return false;
  }
  const __m128i capitals = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                         _mm_cmpgt_epi8(_mm_set1_epi8('Z' + 1), bytes));
  const __m128i lowered = _mm_or_si128(bytes, _mm_and_si128(capitals, _mm_set1_epi8(0x20)));
  char copy[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(copy), lowered);
  if (length > 0 && copy[0] == '!') {
    tag.name = "!";
  } else {
    tag.endTag = length > 0 && copy[0] == '/';
    tag.name = std::string_view(name, length).substr(tag.endTag ? 1 : 0);
  }
  const std::string_view loweredName = tag.name == "!" ? tag.name : std::string_view(copy, length).substr(tag.endTag ? 1 : 0);
  // The name's bytes, or with them the rest of the tag, take their lowered form; what follows the tag
  // keeps its own.
  const std::size_t loweredLength = keepsLetters(loweredName, tag.endTag) ? length : region;
  if (loweredLength <= 16) {
    const __m128i inside = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(loweredLength)),
                                          _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(name),
                     _mm_or_si128(_mm_and_si128(inside, lowered), _mm_andnot_si128(inside, bytes)));
  } else {
    walk.LowerAhead(split.before.size(), asCut.size());
  }
  tag.text = asCut;
  return true;
}
#endif

template <typename KeepsLetters>
WalkTag ReadWalkTag(WalkText& walk, const TagSplit& split, KeepsLetters keepsLetters) {
  WalkTag tag;
#if defined(__SSE2__)
  if (ReadShortWalkTag(walk, split, keepsLetters, tag)) return tag;
#endif
  const std::string_view asCut = split.tag;
  const std::string_view cutName = TagName(asCut);
  tag.endTag = !cutName.empty() && cutName.front() == '/';
  tag.name = cutName.substr(tag.endTag ? 1 : 0);
  // The rule is chosen by the name as lowered, which is read from a copy when it is short, as names are;
  // then the bytes are lowered where they lie, the name alone or the whole tag, so asCut sees them.
  char lowered[16];
  bool keeps = false;
  if (tag.name.size() <= sizeof lowered) {
    for (std::size_t i = 0; i < tag.name.size(); ++i) lowered[i] = LowerByte(tag.name[i]);
    keeps = keepsLetters(std::string_view(lowered, tag.name.size()), tag.endTag);
  } else {
    walk.LowerAhead(split.before.size(), 1 + cutName.size());
    keeps = keepsLetters(tag.name, tag.endTag);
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
