// The string primitives that the rules were first phrased in, with their 1-based positions. The engine
// works with 0-based offsets and views; these serve the plain definitions that the tests compare it with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velldoc {

// Positions are 1-based and count bytes; a search that finds nothing gives kNotFound, never 0.
using Position = std::ptrdiff_t;
inline constexpr Position kNotFound = -1;

// Position of the first occurrence of pattern in text, or kNotFound. An empty pattern gives
// Length(text) + 1.
inline Position FindText(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return static_cast<Position>(text.size()) + 1;
  const std::size_t at = text.find(pattern);
  return at == std::string_view::npos ? kNotFound : static_cast<Position>(at) + 1;
}

// Position of the first occurrence of c, or kNotFound.
inline Position FindChar(std::string_view text, char c) {
  const std::size_t at = text.find(c);
  return at == std::string_view::npos ? kNotFound : static_cast<Position>(at) + 1;
}

// The characters from position on. A position below 1 gives the whole text; one past the end, the empty text.
inline std::string_view TailFrom(std::string_view text, Position position) {
  if (position < 1) return text;
  const auto start = static_cast<std::size_t>(position - 1);
  return start >= text.size() ? std::string_view() : text.substr(start);
}

// Removes the last count characters; a count at or above the length empties the text, one of 0 or below
// leaves it unchanged.
inline void DropTail(std::string& text, Position count) {
  if (count <= 0) return;
  const auto n = static_cast<std::size_t>(count);
  text.resize(n >= text.size() ? 0 : text.size() - n);
}

// The two cutting idioms: the text before position p (empty for kNotFound), and the text up to and
// including p (empty for kNotFound).
inline std::string_view TextBefore(std::string_view text, Position p) {
  if (p < 1) return {};
  const auto n = static_cast<std::size_t>(p - 1);
  return text.substr(0, n < text.size() ? n : text.size());
}

inline std::string_view TextThrough(std::string_view text, Position p) {
  if (p < 1) return {};
  const auto n = static_cast<std::size_t>(p);
  return text.substr(0, n < text.size() ? n : text.size());
}

}  // namespace velldoc
