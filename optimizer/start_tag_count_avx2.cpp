// The count of a piece's start tags for processors with AVX2, whose "<" and "</" are counted by their bits.
// This file alone is compiled for AVX2, and includes nothing but the intrinsics and its own declaration, so
// that no code of a shared header is compiled here for AVX2 and then taken by the linker for the processors
// without it.
#include <immintrin.h>

#include "start_tag_count.hpp"

namespace velldoc::detail {

namespace {

// The places of the 64 from data that hold the byte of want.
std::uint64_t Places(const char* data, __m256i want) {
  const auto low = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data)), want)));
  const auto high = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32)), want)));
  return low | static_cast<std::uint64_t>(high) << 32;
}

}  // namespace

std::size_t CountStartTagsWide(const char* data, std::size_t size, std::size_t block, StartTagCount& state) {
  const __m256i open = _mm256_set1_epi8('<');
  const __m256i slash = _mm256_set1_epi8('/');
  std::int64_t count = state.count;
  std::size_t nextOpen = state.nextOpen;
  std::size_t nextClose = state.nextClose;
  for (; block + 65 <= size; block += 64) {
    std::uint64_t opens = Places(data + block, open);
    if (opens == 0) continue;
    // Two "<" within three places, where the count must follow its matches one by one.
    if ((opens & ((opens >> 1) | (opens >> 2))) != 0) break;
    std::uint64_t closes = opens & Places(data + block + 1, slash);
    // Only the first of them can be one that the last matches before the block pass over.
    if (nextOpen > block) opens &= ~std::uint64_t{0} << (nextOpen - block);
    if (nextClose > block) closes &= ~std::uint64_t{0} << (nextClose - block);
    count += static_cast<std::int64_t>(_mm_popcnt_u64(opens)) - static_cast<std::int64_t>(_mm_popcnt_u64(closes));
    if (opens != 0) nextOpen = block + 66 - static_cast<std::size_t>(__builtin_clzll(opens));
    if (closes != 0) nextClose = block + 66 - static_cast<std::size_t>(__builtin_clzll(closes));
  }
  state.count = count;
  state.nextOpen = nextOpen;
  state.nextClose = nextClose;
  return block;
}

}  // namespace velldoc::detail
