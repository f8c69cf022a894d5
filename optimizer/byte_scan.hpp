// Tests of eight bytes at once, for the passes that look at every byte of a piece for a few byte values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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

}  // namespace velldoc
