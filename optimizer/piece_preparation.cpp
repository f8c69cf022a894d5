// The piece preparation.
#include "piece_preparation.hpp"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "byte_scan.hpp"
#include "markup_primitives.hpp"
#include "prepared_run.hpp"
#include "text_search.hpp"

namespace velldoc {

void BlankLineBreaksAndSpaces(std::string& piece, bool utf8) {
  ReplaceAll(piece, "\r\n", " ");
  ReplaceAll(piece, "\n", " ");
  ReplaceAll(piece, utf8 ? "\xC2\xA0" : "\xA0", " ");
}

void RemoveComments(std::string& piece) {
  std::size_t open = FindPattern(piece, "<!--");
  if (open == kNone) return;
  // What stays moves down in place; the searches read only text after all that was written.
  char* data = piece.data();
  std::size_t write = open;
  std::size_t from = open;
  while (open != kNone) {
    // "<!-->" is a whole comment: its "-->" may begin at the first "-" of the "<!--".
    const std::size_t close = FindPattern(piece, "-->", open + 2);
    if (close == kNone) break;
    std::memmove(data + write, data + from, open - from);
    write += open - from;
    from = close + 3;
    open = FindPattern(piece, "<!--", from);
  }
  std::memmove(data + write, data + from, piece.size() - from);
  piece.resize(write + piece.size() - from);
}

namespace {

// Where the preparation must look at a byte instead of copying it: a CR, an LF, the first byte of a
// no-break space, the "<" of "<!", the ":" of ": ".
bool IsPreparationStop(const char* at, const char* end, char third) {
  const char c = *at;
  if (c == '\r' || c == '\n' || c == third) return true;
  return at + 1 < end && ((c == '<' && at[1] == '!') || (c == ':' && at[1] == ' '));
}

// How many bytes of the blank that the blanking makes begin at at: a blank, an LF, a CR LF or a no-break
// space; 0 where none does.
std::size_t BlankAt(const char* at, const char* end, bool utf8) {
  if (at == end) return 0;
  const char c = *at;
  if (c == ' ' || c == '\n' || (!utf8 && c == '\xA0')) return 1;
  const bool pair = at + 1 < end && ((c == '\r' && at[1] == '\n') || (utf8 && c == '\xC2' && at[1] == '\xA0'));
  return pair ? 2 : 0;
}

// Copies the bytes from read up to the first stop or end, and moves read and write past them. Sixteen bytes
// are stored at a time, before it is known how many of them stay: write has room for a block more than the
// text. A CR LF or an LF that follows no ":" becomes its blank on the way: Word ends every line with a
// CR LF, many copies of its files have only the LF left, and no "font-size:" can take either.
void CopyPreparedRun(char*& write, const char*& read, const char* end, char third, const char* out, bool wide) {
#if defined(VELLDOC_AVX2)
  if (wide && detail::CopyPreparedRunWide(write, read, end, third, out)) return;
#else
  (void)wide;
#endif
#if defined(__SSE2__)
  const auto equal = [](__m128i block, char c) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(c)); };
  // Each block is read with the byte after it, for the stops that are pairs.
  while (end - read >= 17) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(read));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(read + 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(write), block);
    const __m128i breaks = _mm_or_si128(_mm_or_si128(equal(block, '\r'), equal(block, '\n')), equal(block, third));
    const __m128i pairs = _mm_or_si128(_mm_and_si128(equal(block, '<'), equal(next, '!')),
                                       _mm_and_si128(equal(block, ':'), equal(next, ' ')));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(breaks, pairs)));
    if (mask == 0) {
      read += 16;
      write += 16;
      continue;
    }
    const auto stop = static_cast<std::size_t>(std::countr_zero(mask));
    read += stop;
    write += stop;
    const int line = read[0] == '\n' ? 1 : (read[0] == '\r' && read[1] == '\n' ? 2 : 0);
    if (line == 0 || write == out || write[-1] == ':') return;
    *write++ = ' ';
    read += line;
  }
#else
  (void)out;
#endif
  for (; read < end && !IsPreparationStop(read, end, third); ++read) *write++ = *read;
}

}  // namespace

std::size_t WritePreparedPiece(char* out, std::string_view source, bool utf8, bool wide) {
  constexpr std::string_view kFontSize = "font-size:";
  char* write = out;
  const char* read = source.data();
  const char* const end = read + source.size();
  const char third = utf8 ? '\xC2' : '\xA0';
  // The replacement reads the text as blanked, its comments still there, and until none is left: a
  // "font-size:" loses every blank after it, unless it begins before closedFrom, where a removed comment
  // joined it to the text after.
  const char* closedFrom = out;
  bool commentsMayClose = true;
  while (read < end) {
    CopyPreparedRun(write, read, end, third, out, wide);
    if (read == end) break;
    if (*read == '<') {
      // A comment runs from "<!--" through the first "-->" from its first "-"; after one without a "-->"
      // none has one.
      if (commentsMayClose && end - read >= 4 && read[2] == '-' && read[3] == '-') {
        const std::size_t close = FindPattern(std::string_view(read + 2, static_cast<std::size_t>(end - read - 2)), "-->");
        if (close != std::string_view::npos) {
          read += 2 + close + 3;
          closedFrom = write;
          continue;
        }
        commentsMayClose = false;
      }
      *write++ = *read++;
      continue;
    }
    if (*read == ':') *write++ = *read++;
    // Word's CR LF ends most lines, and is most of the stops.
    std::size_t blank = read + 1 < end && read[0] == '\r' && read[1] == '\n' ? 2 : BlankAt(read, end, utf8);
    if (blank != 0 && write - closedFrom >= static_cast<std::ptrdiff_t>(kFontSize.size()) && write[-1] == ':' &&
        std::memcmp(write - kFontSize.size(), kFontSize.data(), kFontSize.size()) == 0) {
      for (; blank != 0; blank = BlankAt(read, end, utf8)) read += blank;
      continue;
    }
    *write++ = blank != 0 ? ' ' : *read;
    read += blank != 0 ? blank : 1;
  }
  return static_cast<std::size_t>(write - out);
}

}  // namespace velldoc
