// The piece preparation's copy loop for processors with AVX2. This file alone is compiled for AVX2, and
// includes nothing but the intrinsics and its own declaration, so that no code of a shared header is
// compiled here for AVX2 and then taken by the linker for the processors without it.
#include <immintrin.h>

#include "prepared_run.hpp"

namespace velldoc::detail {

namespace {

__m256i Equal(__m256i block, char c) { return _mm256_cmpeq_epi8(block, _mm256_set1_epi8(c)); }

}  // namespace

bool CopyPreparedRunWide(char*& writeAt, const char*& readAt, const char* end, char third, const char* out) {
  // The places are kept apart from the callers' while the loop runs: a store through write could otherwise
  // change them, and they would be read and written through memory on every block.
  char* write = writeAt;
  const char* read = readAt;
  const auto leave = [&](bool stopped) {
    writeAt = write;
    readAt = read;
    return stopped;
  };
  // Each block is read with the byte after it, for the stops that are pairs.
  if (end - read < 33) return leave(false);
  const char* const lastBlock = end - 33;
  while (read <= lastBlock) {
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(read));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(read + 1));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(write), block);
    const __m256i breaks =
        _mm256_or_si256(_mm256_or_si256(Equal(block, '\r'), Equal(block, '\n')), Equal(block, third));
    const __m256i pairs = _mm256_or_si256(_mm256_and_si256(Equal(block, '<'), Equal(next, '!')),
                                          _mm256_and_si256(Equal(block, ':'), Equal(next, ' ')));
    const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_or_si256(breaks, pairs)));
    if (mask == 0) {
      read += 32;
      write += 32;
      continue;
    }
    const auto stop = static_cast<unsigned>(__builtin_ctz(mask));
    read += stop;
    write += stop;
    // A "<!" that begins no comment, such as Word's "<![if !vml]>", stays as it is, already written.
    if (read[0] == '<' && (read[2] != '-' || read[3] != '-')) {
      ++read;
      ++write;
      continue;
    }
    // A line break that follows no ":" becomes its blank on the way: a CR LF, or an LF alone.
    const int line = read[0] == '\n' ? 1 : (read[0] == '\r' && read[1] == '\n' ? 2 : 0);
    if (line == 0 || write == out || write[-1] == ':') return leave(true);
    *write++ = ' ';
    read += line;
  }
  return leave(false);
}

}  // namespace velldoc::detail
