// The long searches for processors with AVX2. This file alone is compiled for AVX2, and
// includes nothing but the intrinsics and its own declaration, so that no code of a shared header is
// compiled here for AVX2 and then taken by the linker for the processors without it.
#include <immintrin.h>

#include "wide_search.hpp"

namespace velldoc::detail {

std::size_t FindEndTagStartWide(const char* data, std::size_t places, char letter, std::size_t& from) {
  // The "<" and the letter filter; the "/" between them is checked at the few places they leave.
  const __m256i open = _mm256_set1_epi8('<');
  const __m256i name = _mm256_set1_epi8(letter);
  const __m256i caseBit = _mm256_set1_epi8(0x20);
  for (; from + 32 <= places; from += 32) {
    const __m256i opens = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + from)), open);
    const __m256i names = _mm256_cmpeq_epi8(
        _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + from + 2)), caseBit), name);
    for (auto mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(opens, names))); mask != 0;
         mask &= mask - 1) {
      const std::size_t at = from + static_cast<unsigned>(__builtin_ctz(mask));
      if (data[at + 1] == '/') return at;
    }
  }
  return static_cast<std::size_t>(-1);
}

std::size_t FindPatternWide(const char* data, std::size_t places, const char* pattern, std::size_t length,
                            std::size_t& from) {
  // The first and the last byte filter; the bytes between them are compared at the few places they leave.
  const __m256i first = _mm256_set1_epi8(pattern[0]);
  const __m256i last = _mm256_set1_epi8(pattern[length - 1]);
  for (; from + 32 <= places; from += 32) {
    const __m256i firsts = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + from)), first);
    const __m256i lasts =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + from + length - 1)), last);
    for (auto mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(firsts, lasts))); mask != 0;
         mask &= mask - 1) {
      const std::size_t at = from + static_cast<unsigned>(__builtin_ctz(mask));
      std::size_t inside = 1;
      while (inside + 1 < length && data[at + inside] == pattern[inside]) ++inside;
      if (inside + 1 >= length) return at;
    }
  }
  return static_cast<std::size_t>(-1);
}

std::size_t FindByteBeforeWide(const char* data, std::size_t places, char c, char after, char orAfter,
                               std::size_t& from) {
  const __m256i want = _mm256_set1_epi8(c);
  const __m256i next = _mm256_set1_epi8(after);
  const __m256i orNext = _mm256_set1_epi8(orAfter);
  for (; from + 32 <= places; from += 32) {
    const __m256i here = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + from)), want);
    const __m256i following = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + from + 1));
    const __m256i followed = _mm256_or_si256(_mm256_cmpeq_epi8(following, next), _mm256_cmpeq_epi8(following, orNext));
    const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(here, followed)));
    if (mask != 0) return from + static_cast<unsigned>(__builtin_ctz(mask));
  }
  return static_cast<std::size_t>(-1);
}

std::size_t FindBlankStopWide(const char* data, std::size_t places, std::size_t& from) {
  const auto load = [data](std::size_t at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at)); };
  const auto equal = [](__m256i bytes, char c) { return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c)); };
  for (; from + 32 <= places; from += 32) {
    const __m256i before = load(from - 1);
    const __m256i after = load(from + 1);
    const __m256i tags = _mm256_and_si256(equal(before, '>'), equal(after, '<'));
    const __m256i stops = _mm256_and_si256(equal(load(from), ' '), _mm256_or_si256(equal(after, ' '), tags));
    const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(stops));
    if (mask != 0) return from + static_cast<unsigned>(__builtin_ctz(mask));
  }
  return static_cast<std::size_t>(-1);
}

std::size_t FindSpanCloseWide(const char* data, std::size_t places, int& depth, std::size_t& from) {
  // The "s" and the "n" filter, 64 places at a time: most of the text between a span's tags is long, and
  // "s" with an "n" three places on is seldom. The byte before and the "pa" are checked where they stop.
  using Bits = unsigned long long;
  const auto equalAt = [data](std::size_t at, char c) {
    return _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at)), _mm256_set1_epi8(c));
  };
  const auto ends = [&equalAt](std::size_t at) {
    const __m256i s = equalAt(at, 's');
    const __m256i n = equalAt(at + 3, 'n');
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(s, n)));
  };
  const auto closeIn = [data, &depth](std::size_t block, Bits mask) {
    for (; mask != 0; mask &= mask - 1) {
      const std::size_t at = block + static_cast<unsigned>(__builtin_ctzll(mask));
      const char before = data[at - 1];
      if ((before != '<' && before != '/') || data[at + 1] != 'p' || data[at + 2] != 'a') continue;
      depth += before == '/' ? -1 : 1;
      if (depth == 0) return at + 5;
    }
    return static_cast<std::size_t>(-1);
  };
  for (; from + 64 <= places; from += 64) {
    const Bits mask = ends(from) | Bits{ends(from + 32)} << 32;
    if (mask == 0) continue;
    if (const std::size_t close = closeIn(from, mask); close != static_cast<std::size_t>(-1)) return close;
  }
  // The last places in one block that ends with them, without those already tested.
  if (from >= places || places < 64) return static_cast<std::size_t>(-1);
  const std::size_t block = places - 64;
  const Bits mask = (ends(block) | Bits{ends(block + 32)} << 32) >> (from - block) << (from - block);
  from = places;
  return closeIn(block, mask);
}

}  // namespace velldoc::detail
