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
  using Bits = unsigned long long;
  std::int64_t count = state.count;
  // How many of a block's first places the last matches before it pass over: two at most, where one
  // stood in the last two places of the block before, as no two "<" of a counted block stand within three.
  const auto skipAt = [block](std::size_t next) {
    return next <= block ? 0u : (next - block > 63 ? 63u : static_cast<unsigned>(next - block));
  };
  unsigned openSkip = skipAt(state.nextOpen);
  unsigned closeSkip = skipAt(state.nextClose);
  for (; block + 65 <= size; block += 64) {
    Bits opens = Places(data + block, open);
    if (opens == 0) {
      openSkip = 0;
      closeSkip = 0;
      continue;
    }
    // Two "<" within three places, where the count must follow its matches one by one.
    if ((opens & ((opens >> 1) | (opens >> 2))) != 0) break;
    const Bits slashed = Places(data + block + 1, slash);
    Bits closes = opens & slashed;
    if ((openSkip | closeSkip) == 0) {
      // Mostly no match of the block before reaches into this one: each "<" that no "/" follows counts.
      count += static_cast<std::int64_t>(_mm_popcnt_u64(opens & ~slashed));
    } else {
      opens &= ~Bits{0} << openSkip;
      closes &= ~Bits{0} << closeSkip;
      count += static_cast<std::int64_t>(_mm_popcnt_u64(opens)) - static_cast<std::int64_t>(_mm_popcnt_u64(closes));
    }
    openSkip = static_cast<unsigned>(opens >> 62);
    closeSkip = static_cast<unsigned>(closes >> 62);
  }
  state.count = count;
  if (openSkip != 0) state.nextOpen = block + openSkip;
  if (closeSkip != 0) state.nextClose = block + closeSkip;
  return block;
}

}  // namespace velldoc::detail
