// Zero-based search helpers under the primitives' rule that a zero byte ends every search.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace velldoc {

inline constexpr std::size_t kNone = std::string_view::npos;

// Index of the first zero byte of text, or its length: the part of a text that a search can see.
inline std::size_t SearchLimit(std::string_view text) {
  const void* nul = std::memchr(text.data(), 0, text.size());
  return nul == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
}

// Index of the first pattern at or after from, as a search of the text from there sees it, or kNone.
inline std::size_t FindFrom(std::string_view text, std::string_view pattern, std::size_t from = 0) {
  if (from > text.size()) return kNone;
  const std::size_t at = text.find(pattern, from);
  if (at == kNone) return kNone;
  if (std::memchr(text.data() + from, 0, at - from) != nullptr) return kNone;
  return at;
}

inline std::size_t FindCharFrom(std::string_view text, char c, std::size_t from = 0) {
  if (from >= text.size()) return kNone;
  const std::size_t at = text.find(c, from);
  if (at == kNone) return kNone;
  if (c != '\0' && std::memchr(text.data() + from, 0, at - from) != nullptr) return kNone;
  return at;
}

constexpr char LowerByte(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// text with A-Z lowered, into a buffer the caller keeps, so that a walk does not allocate per tag.
inline void AssignLowered(std::string& buffer, std::string_view text) {
  buffer.assign(text);
  for (char& c : buffer) c = LowerByte(c);
}

inline bool EqualsLowered(std::string_view text, std::string_view lowerPattern) {
  if (text.size() != lowerPattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (LowerByte(text[i]) != lowerPattern[i]) return false;
  }
  return true;
}

}  // namespace velldoc
