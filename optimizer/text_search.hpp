// Zero-based search helpers. The engine's text holds no zero byte (a document loses them when it is read),
// so every search sees all of the text it is given.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "byte_scan.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velldoc {

inline constexpr std::size_t kNone = std::string_view::npos;

// Searches are FindPattern and FindByte (byte_scan.hpp), which give what std::string_view::find gives.

constexpr char LowerByte(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Makes room in out for more characters. A string grows to twice its size when it must, or to just the size
// an append needs when that is more; a long append that filled it exactly would double it at the next short
// one, so a long append gets room for the few tags that usually follow it.
inline void ReserveToAppend(std::string& out, std::size_t more) {
  const std::size_t needed = out.size() + more;
  if (needed > out.capacity()) out.reserve(more > out.capacity() ? needed + 4096 : needed);
}

// Appends a line break. The general append of two characters calls a copy, which costs more than two
// stores; a walk writes one after most block tags.
inline void AppendLineBreak(std::string& out) {
  out.push_back('\r');
  out.push_back('\n');
}

// A copy with A-Z lowered to a-z; every other byte, the Cyrillic letters of windows-1251 included, is kept.
inline std::string LowerAscii(std::string_view text) {
  std::string lowered(text);
  LowerInPlace(lowered.data(), lowered.size());
  return lowered;
}

inline void AppendLowered(std::string& out, std::string_view text) {
  const std::size_t from = out.size();
  out.append(text);
  LowerInPlace(out.data() + from, text.size());
}

inline bool EqualsLowered(std::string_view text, std::string_view lowerPattern);

// Index of the first lowerPattern in the text as lowered, or kNone: where a search of the lowered text
// finds it, without lowering a copy. Sixteen places are tested at once for the pattern's first and last
// byte in either letter case, as FindPattern tests them.
inline std::size_t FindLowered(std::string_view text, std::string_view lowerPattern) {
  const std::size_t length = lowerPattern.size();
  if (length == 0) return 0;
  if (text.size() < length) return kNone;
  const std::size_t places = text.size() - length + 1;
  const char* data = text.data();
  const auto matchesAt = [&](std::size_t at) { return EqualsLowered(text.substr(at, length), lowerPattern); };
  std::size_t from = 0;
#if defined(__SSE2__)
  // A lowercase letter matches its capital too: with the case bit set, only the two of them equal it.
  const auto folding = [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? 0x20 : 0); };
  const __m128i first = _mm_set1_epi8(lowerPattern.front());
  const __m128i last = _mm_set1_epi8(lowerPattern.back());
  const __m128i foldFirst = _mm_set1_epi8(folding(lowerPattern.front()));
  const __m128i foldLast = _mm_set1_epi8(folding(lowerPattern.back()));
  if (places >= 16) {
    const auto maskAt = [&](std::size_t at) {
      const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
      const __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + length - 1));
      return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(firsts, foldFirst), first),
                                                                   _mm_cmpeq_epi8(_mm_or_si128(lasts, foldLast), last))));
    };
    return FirstMarkedPlace<16, 1>(from, places, maskAt, matchesAt);
  }
#endif
  for (; from < places; ++from) {
    if (LowerByte(data[from]) == lowerPattern.front() && matchesAt(from)) return from;
  }
  return kNone;
}

inline bool EqualsLowered(std::string_view text, std::string_view lowerPattern) {
  if (text.size() != lowerPattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (LowerByte(text[i]) != lowerPattern[i]) return false;
  }
  return true;
}

}  // namespace velldoc
