// The count of a piece's start tags on 64 places at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velldoc::detail {

// A count of "<" less "</" under way, each counted as CountOccurrences counts it: a search starts again three
// characters after the last match of its own, at nextOpen for "<" and at nextClose for "</".
struct StartTagCount {
  std::int64_t count = 0;
  std::size_t nextOpen = 0;
  std::size_t nextClose = 0;
};

// Counts the blocks of 64 places from data + block on, while 65 bytes are left and no two "<" of a block
// stand within three places, and returns the block where it stopped. Only where platform::HasAvx2(), and
// built only with VELLDOC_AVX2.
std::size_t CountStartTagsWide(const char* data, std::size_t size, std::size_t block, StartTagCount& state);

}  // namespace velldoc::detail
