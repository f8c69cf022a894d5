// Tests of eight bytes at once, for the passes that look at every byte of a piece for a few byte values.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "wide_search.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velldoc {

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

// The high bit of each byte of word that is zero, and of no other.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
  constexpr std::uint64_t kLow7 = kEveryByte * 0x7F;
  return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// The high bit of each byte of word that equals c.
constexpr std::uint64_t BytesEqual(std::uint64_t word, unsigned char c) { return ZeroBytes(word ^ (kEveryByte * c)); }

inline std::uint64_t LoadWord(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// word with each of its bytes from 'A' to 'Z' lowered; bytes of 0x80 and up never are.
constexpr std::uint64_t LowerWord(std::uint64_t word) {
  constexpr std::uint64_t kHigh = kEveryByte * 0x80;
  const std::uint64_t low7 = word & (kEveryByte * 0x7F);
  const std::uint64_t atLeastA = low7 + kEveryByte * (0x80 - 'A');
  const std::uint64_t aboveZ = low7 + kEveryByte * (0x7F - 'Z');
  const std::uint64_t upper = (atLeastA ^ aboveZ) & ~word & kHigh;
  return word | (upper >> 2);
}

// Lowers the ASCII capitals of text[0, length) where they lie, sixteen or eight bytes at a time: tags are
// long. Lowering twice is lowering once, so the last block may overlap the one before it.
inline void LowerInPlace(char* text, std::size_t length) {
#if defined(__SSE2__)
  if (length >= 16) {
    const __m128i beforeA = _mm_set1_epi8('A' - 1);
    const __m128i afterZ = _mm_set1_epi8('Z' + 1);
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const auto lowerBlockAt = [&](std::size_t at) {
      auto* block = reinterpret_cast<__m128i*>(text + at);
      const __m128i bytes = _mm_loadu_si128(block);
      // Bytes from 0x80 on compare as negative, so they are never taken for capitals.
      const __m128i capitals = _mm_and_si128(_mm_cmpgt_epi8(bytes, beforeA), _mm_cmpgt_epi8(afterZ, bytes));
      _mm_storeu_si128(block, _mm_or_si128(bytes, _mm_and_si128(capitals, caseBit)));
    };
    for (std::size_t at = 0; at + 16 < length; at += 16) lowerBlockAt(at);
    lowerBlockAt(length - 16);
    return;
  }
#endif
  if (length < 8) {
    for (std::size_t at = 0; at < length; ++at) {
      const auto byte = static_cast<unsigned char>(text[at]);
      text[at] = static_cast<char>(byte | (static_cast<unsigned>(byte - 'A') < 26u ? 0x20 : 0));
    }
    return;
  }
  const auto lowerWordAt = [text](std::size_t at) {
    const std::uint64_t word = LoadWord(text + at);
    const std::uint64_t lowered = LowerWord(word);
    if (lowered != word) std::memcpy(text + at, &lowered, sizeof lowered);
  };
  for (std::size_t at = 0; at + 8 < length; at += 8) lowerWordAt(at);
  lowerWordAt(length - 8);
}

// Bit i set where at[i] == c, for the sixteen bytes from at.
inline unsigned ByteMask16(const char* at, char c) {
#if defined(__SSE2__)
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
#else
  unsigned mask = 0;
  for (unsigned i = 0; i < 16; ++i) mask |= static_cast<unsigned>(at[i] == c) << i;
  return mask;
#endif
}

// Whether the eight-byte words below give their bytes in the order of the text, lowest first.
inline constexpr bool kWordsInTextOrder = std::endian::native == std::endian::little;

// The first place from on, below places, that a block's mask marks and accept takes, or npos. maskAt(at)
// marks the places of the kWidth-place block from at, kBits bits a place, lowest first. The last places are
// tested in one block that ends at places and overlaps those already tested, so places is at least kWidth.
// Each search is only fast where the loop and its tests are compiled into it as one; so are the tag rules,
// which run once for each tag, compiled into their walks.
#if defined(__GNUC__)
#define VELLDOC_ALWAYS_INLINE __attribute__((always_inline)) inline
#define VELLDOC_NEVER_INLINE __attribute__((noinline))
#else
#define VELLDOC_ALWAYS_INLINE inline
#define VELLDOC_NEVER_INLINE
#endif
template <std::size_t kWidth, int kBits, typename MaskAt, typename Accept>
VELLDOC_ALWAYS_INLINE std::size_t FirstMarkedPlace(std::size_t from, std::size_t places, MaskAt maskAt, Accept accept) {
  const auto firstIn = [&accept](std::size_t block, auto mask) {
    for (; mask != 0; mask &= mask - 1) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(mask) / kBits);
      if (accept(at)) return at;
    }
    return std::string_view::npos;
  };
  for (; from + kWidth <= places; from += kWidth) {
    if (const std::size_t at = firstIn(from, maskAt(from)); at != std::string_view::npos) return at;
  }
  if (from >= places) return std::string_view::npos;
  const std::size_t block = places - kWidth;
  return firstIn(from, maskAt(block) >> (kBits * (from - block)));
}

inline constexpr auto kEveryPlace = [](std::size_t) { return true; };

// The first c in text at or after from, or npos, as std::string_view::find gives it. Most searches stop
// within a few bytes, where a call of memchr would cost more than the search. The last bytes are tested in
// one block that ends with the text and overlaps the bytes already tested, and a text shorter than a block
// eight bytes at a time, so that no search goes byte by byte unless the text is shorter than eight.
VELLDOC_ALWAYS_INLINE std::size_t FindByte(std::string_view text, char c, std::size_t from = 0) {
  const char* data = text.data();
  const std::size_t size = text.size();
  if (from >= size) return std::string_view::npos;
#if defined(__SSE2__)
  if (size >= 16) {
    const __m128i want = _mm_set1_epi8(c);
    const auto maskAt = [&](std::size_t at) {
      return static_cast<unsigned>(
          _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at)), want)));
    };
    return FirstMarkedPlace<16, 1>(from, size, maskAt, kEveryPlace);
  }
#endif
  if (kWordsInTextOrder && size >= 8) {
    const auto maskAt = [&](std::size_t at) { return BytesEqual(LoadWord(data + at), static_cast<unsigned char>(c)); };
    return FirstMarkedPlace<8, 8>(from, size, maskAt, kEveryPlace);
  }
  for (; from < size; ++from) {
    if (data[from] == c) return from;
  }
  return std::string_view::npos;
}

// The first place of text at or after from where c stands before one of after or orAfter and accept(place)
// takes it, or npos; each such place before it is shown to accept once, in order. wide as FindPattern
// takes it.
template <typename Accept>
VELLDOC_ALWAYS_INLINE std::size_t FindByteBeforeWhere(std::string_view text, char c, char after, char orAfter,
                                                      std::size_t from, Accept accept, bool wide = false) {
  const char* data = text.data();
  if (text.size() < 2) return std::string_view::npos;
  // The places that may match: each is read with the byte after it.
  const std::size_t places = text.size() - 1;
  if (from >= places) return std::string_view::npos;
#if defined(VELLDOC_AVX2)
  while (wide) {
    const std::size_t at = detail::FindByteBeforeWide(data, places, c, after, orAfter, from);
    if (at == std::string_view::npos) break;
    if (accept(at)) return at;
    from = at + 1;
  }
#else
  (void)wide;
#endif
#if defined(__SSE2__)
  if (places >= 16) {
    const auto maskAt = [&](std::size_t at) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 1));
      const __m128i followed =
          _mm_or_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8(after)), _mm_cmpeq_epi8(next, _mm_set1_epi8(orAfter)));
      return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8(c)), followed)));
    };
    return FirstMarkedPlace<16, 1>(from, places, maskAt, accept);
  }
#endif
  for (; from < places; ++from) {
    if (data[from] == c && (data[from + 1] == after || data[from + 1] == orAfter) && accept(from)) return from;
  }
  return std::string_view::npos;
}

// The first place at or after from where a blank begins a pair of blanks, or stands between a ">" and a
// "<": where the blanks of a body's output are made one, and where one may be dropped before a block tag.
// wide as FindPattern takes it.
inline std::size_t FindBlankStop(std::string_view text, std::size_t from, bool wide) {
  const char* data = text.data();
  if (text.size() < 2) return std::string_view::npos;
  // The places that may stop: each is read with the byte after it.
  const std::size_t places = text.size() - 1;
  const auto stopsAt = [data](std::size_t at) {
    return data[at] == ' ' && (data[at + 1] == ' ' || (at >= 1 && data[at - 1] == '>' && data[at + 1] == '<'));
  };
  if (from == 0) {
    if (stopsAt(0)) return 0;
    from = 1;
  }
  if (from >= places) return std::string_view::npos;
#if defined(VELLDOC_AVX2)
  if (wide) {
    const std::size_t at = detail::FindBlankStopWide(data, places, from);
    if (at != std::string_view::npos || from >= places) return at;
  }
#else
  (void)wide;
#endif
#if defined(__SSE2__)
  if (places >= 17) {
    // Each block is read with the byte before it and the byte after it; from is 1 or more.
    const auto maskAt = [data](std::size_t at) {
      const auto load = [data](std::size_t place) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + place));
      };
      const __m128i before = load(at - 1);
      const __m128i after = load(at + 1);
      const __m128i blanks = _mm_cmpeq_epi8(load(at), _mm_set1_epi8(' '));
      const __m128i tags =
          _mm_and_si128(_mm_cmpeq_epi8(before, _mm_set1_epi8('>')), _mm_cmpeq_epi8(after, _mm_set1_epi8('<')));
      return static_cast<unsigned>(
          _mm_movemask_epi8(_mm_and_si128(blanks, _mm_or_si128(_mm_cmpeq_epi8(after, _mm_set1_epi8(' ')), tags))));
    };
    return FirstMarkedPlace<16, 1>(from, places, maskAt, kEveryPlace);
  }
#endif
  for (; from < places; ++from) {
    if (stopsAt(from)) return from;
  }
  return std::string_view::npos;
}

// The first pattern in text at or after from, or npos, as std::string_view::find gives it. Sixteen places
// are tested at once for the pattern's first and last byte, so that the common first letter of a tag name
// or of "span" does not stop the search at every word; the last places as FindByte tests its last bytes.
// wide, where platform::HasAvx2(), takes 32 places at a time, for a search through a whole body.
VELLDOC_ALWAYS_INLINE std::size_t FindPattern(std::string_view text, std::string_view pattern, std::size_t from = 0,
                                              bool wide = false) {
  const std::size_t length = pattern.size();
  const std::size_t size = text.size();
  if (length == 0) return from <= size ? from : std::string_view::npos;
  if (length == 1) return FindByte(text, pattern.front(), from);
  if (from > size || size - from < length) return std::string_view::npos;
  const char* data = text.data();
  const char first = pattern.front();
  const char last = pattern.back();
  // The places from through places - 1 may begin the pattern.
  const std::size_t places = size - length + 1;
#if defined(VELLDOC_AVX2)
  if (wide) {
    const std::size_t at = detail::FindPatternWide(data, places, pattern.data(), length, from);
    if (at != std::string_view::npos || from >= places) return at;
  }
#else
  (void)wide;
#endif
  // The bytes between the first and the last; most patterns are tag names, short enough to compare
  // without a call.
  const auto matchesInside = [&](std::size_t at) {
    const char* inside = data + at + 1;
    const char* wanted = pattern.data() + 1;
    switch (length) {
      case 2:
        return true;
      case 3:
        return inside[0] == wanted[0];
      case 4:
        return inside[0] == wanted[0] && inside[1] == wanted[1];
      default:
        return inside[0] == wanted[0] && std::memcmp(inside + 1, wanted + 1, length - 3) == 0;
    }
  };
#if defined(__SSE2__)
  if (places >= 16) {
    const __m128i wantFirst = _mm_set1_epi8(first);
    const __m128i wantLast = _mm_set1_epi8(last);
    const auto maskAt = [&](std::size_t at) {
      const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
      const __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + length - 1));
      return static_cast<unsigned>(
          _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(firsts, wantFirst), _mm_cmpeq_epi8(lasts, wantLast))));
    };
    return FirstMarkedPlace<16, 1>(from, places, maskAt, matchesInside);
  }
#endif
  if (kWordsInTextOrder && places >= 8) {
    const auto maskAt = [&](std::size_t at) {
      return BytesEqual(LoadWord(data + at), static_cast<unsigned char>(first)) &
             BytesEqual(LoadWord(data + at + length - 1), static_cast<unsigned char>(last));
    };
    return FirstMarkedPlace<8, 8>(from, places, maskAt, matchesInside);
  }
  for (; from < places; ++from) {
    if (data[from] == first && data[from + length - 1] == last && matchesInside(from)) return from;
  }
  return std::string_view::npos;
}

// The first "</" followed by letter in either case (letter is lowercase), at or after from, or npos: the end
// tags of one name in a single search, "</p" and "</P" alike. wide, where platform::HasAvx2(), takes 32
// places at a time, for a search that runs through a whole paragraph.
inline std::size_t FindEndTagStart(std::string_view text, char letter, std::size_t from = 0, bool wide = false) {
  const char* data = text.data();
  const std::size_t size = text.size();
  if (size < 3 || from > size - 3) return std::string_view::npos;
  const std::size_t places = size - 2;
#if defined(VELLDOC_AVX2)
  if (wide) {
    const std::size_t at = detail::FindEndTagStartWide(data, places, letter, from);
    if (at != std::string_view::npos || from >= places) return at;
  }
#else
  (void)wide;
#endif
  const auto matchesAt = [&](std::size_t at) {
    return data[at] == '<' && data[at + 1] == '/' && (data[at + 2] | 0x20) == letter;
  };
#if defined(__SSE2__)
  if (places >= 16) {
    // The "<" and the letter filter; the "/" between them is checked at the few places they leave.
    const auto maskAt = [&](std::size_t at) {
      const auto load = [&](std::size_t offset) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + offset)); };
      const __m128i open = _mm_cmpeq_epi8(load(0), _mm_set1_epi8('<'));
      const __m128i name = _mm_cmpeq_epi8(_mm_or_si128(load(2), _mm_set1_epi8(0x20)), _mm_set1_epi8(letter));
      return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(open, name)));
    };
    return FirstMarkedPlace<16, 1>(from, places, maskAt, [data](std::size_t at) { return data[at + 1] == '/'; });
  }
#endif
  for (; from < places; ++from) {
    if (matchesAt(from)) return from;
  }
  return std::string_view::npos;
}

}  // namespace velldoc
