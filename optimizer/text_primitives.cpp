// The five string primitives.
#include "text_primitives.hpp"

#include "text_search.hpp"

namespace velldoc {

Position FindText(std::string_view text, std::string_view pattern) {
  // In "abc" an empty pattern gives 4.
  if (pattern.empty()) return static_cast<Position>(text.size()) + 1;
  const std::size_t at = FindFrom(text, pattern);
  // kNone is tested before the conversion: cast and raised by one, it would become 0 instead of
  // kNotFound.
  return at == kNone ? kNotFound : static_cast<Position>(at) + 1;
}

Position FindChar(std::string_view text, char c) {
  const std::size_t at = FindCharFrom(text, c);
  return at == kNone ? kNotFound : static_cast<Position>(at) + 1;
}

std::string_view TailFrom(std::string_view text, Position position) {
  if (position < 1) return text;
  const auto start = static_cast<std::size_t>(position - 1);
  // substr throws for a start beyond the end, so such a position is answered without it.
  return start >= text.size() ? std::string_view() : text.substr(start);
}

void DropTail(std::string& text, Position count) {
  // A negative count stops here: as an unsigned size it would be huge and empty the text.
  if (count <= 0) return;
  const auto n = static_cast<std::size_t>(count);
  // Unsigned subtraction would wrap round for a count above the length.
  text.resize(n >= text.size() ? 0 : text.size() - n);
}

std::string LowerAscii(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = LowerByte(c);
  return lowered;
}

std::string_view TextBefore(std::string_view text, Position p) {
  if (p < 1) return {};
  const auto n = static_cast<std::size_t>(p - 1);
  return text.substr(0, n < text.size() ? n : text.size());
}

std::string_view TextThrough(std::string_view text, Position p) {
  if (p < 1) return {};
  const auto n = static_cast<std::size_t>(p);
  // In "a<b" position 2 gives "a<", where TextBefore gives "a".
  return text.substr(0, n < text.size() ? n : text.size());
}

}  // namespace velldoc
