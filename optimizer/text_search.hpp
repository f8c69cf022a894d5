// Zero-based search helpers. The engine's text holds no zero byte (a document loses them when it is read),
// so every search sees all of the text it is given.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "byte_scan.hpp"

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

// Index of the first lowerPattern in the text as lowered, or kNone: where a
// search of the lowered text finds it, without lowering a copy.
inline std::size_t FindLowered(std::string_view text, std::string_view lowerPattern) {
  if (lowerPattern.empty()) return 0;
  const char first = lowerPattern.front();
  const char upper = first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
  for (std::size_t at = 0; at + lowerPattern.size() <= text.size(); ++at) {
    const char c = text[at];
    if (c != first && c != upper) continue;
    std::size_t k = 1;
    while (k < lowerPattern.size() && LowerByte(text[at + k]) == lowerPattern[k]) ++k;
    if (k == lowerPattern.size()) return at;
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
