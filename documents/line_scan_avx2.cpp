// The line rule's check for processors with AVX2. This file alone is compiled for AVX2, and includes
// nothing but the intrinsics and its own declaration, so that no code of a shared header is compiled here
// for AVX2 and then taken by the linker for the processors without it.
#include <immintrin.h>

#include "line_scan.hpp"

namespace velldoc::detail {

namespace {

// The places of the 32 from data that hold a zero byte or a CR without its LF.
__m256i FaultsAt(const char* data) {
  const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
  const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 1));
  const __m256i lonelyCr = _mm256_andnot_si256(_mm256_cmpeq_epi8(next, _mm256_set1_epi8('\n')),
                                               _mm256_cmpeq_epi8(block, _mm256_set1_epi8('\r')));
  return _mm256_or_si256(lonelyCr, _mm256_cmpeq_epi8(block, _mm256_setzero_si256()));
}

}  // namespace

bool HasLineFaultWide(const char* data, std::size_t size, std::size_t& checked) {
  std::size_t at = 0;
  // The faults of four blocks are joined before they are tested.
  for (; at + 129 <= size; at += 128) {
    const __m256i some = _mm256_or_si256(FaultsAt(data + at), FaultsAt(data + at + 32));
    const __m256i more = _mm256_or_si256(FaultsAt(data + at + 64), FaultsAt(data + at + 96));
    if (!_mm256_testz_si256(_mm256_or_si256(some, more), _mm256_set1_epi8(-1))) {
      checked = at;
      return true;
    }
  }
  checked = at;
  return false;
}

}  // namespace velldoc::detail
