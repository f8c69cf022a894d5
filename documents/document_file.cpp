// The document file reader and writer.
#include "document_file.hpp"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "charsets.hpp"
#include "processor.hpp"
#include "document_checks.hpp"
#include "line_scan.hpp"
#include "optimizer.hpp"

namespace velldoc {

namespace {

// Whether the rule changes text only by ending it with CR LF: it holds no zero byte, and every CR has its
// LF. Word writes such files, and they need no cutting into lines.
bool NeedsOnlyFinalBreak(std::string_view text) {
  std::size_t at = 0;
#if defined(VELLDOC_AVX2)
  if (platform::HasAvx2() && detail::HasLineFaultWide(text.data(), text.size(), at)) return false;
#endif
#if defined(__SSE2__)
  // Sixty-four places at a time, each CR against the byte after it and every byte against zero, in the one
  // pass over the text that reading it needs; the faults of four blocks are joined before they are tested.
  const char* data = text.data();
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  const auto faults = [&](std::size_t from) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from + 1));
    return _mm_or_si128(_mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(block, cr)),
                        _mm_cmpeq_epi8(block, zero));
  };
  for (; at + 65 <= text.size(); at += 64) {
    const __m128i some = _mm_or_si128(faults(at), faults(at + 16));
    const __m128i more = _mm_or_si128(faults(at + 32), faults(at + 48));
    if (_mm_movemask_epi8(_mm_or_si128(some, more)) != 0) return false;
  }
#endif
  for (; at < text.size(); ++at) {
    if (text[at] == '\0' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) return false;
  }
  return true;
}

bool NeedsFinalBreak(std::string_view text) { return !text.empty() && !text.ends_with("\r\n"); }

// Appends a line without its zero bytes: each is dropped alone, and the text around it stays.
void AppendWithoutZeroBytes(std::string& lines, std::string_view line) {
  for (std::size_t zero = line.find('\0'); zero != std::string_view::npos; zero = line.find('\0')) {
    lines.append(line.substr(0, zero));
    line.remove_prefix(zero + 1);
  }
  lines.append(line);
}

std::string CutIntoLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size() + text.size() / 32 + 2);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\r', start);
    const bool lastLine = end == std::string_view::npos;
    if (lastLine) end = text.size();
    AppendWithoutZeroBytes(lines, text.substr(start, end - start));
    // A last line of nothing but zero bytes adds no line.
    if (!lastLine || (!lines.empty() && !lines.ends_with("\r\n"))) lines.append("\r\n");
    if (lastLine) break;
    start = end + 1;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

}  // namespace

std::string ApplyLineRule(std::string_view text) {
  if (!NeedsOnlyFinalBreak(text)) return CutIntoLines(text);
  std::string lines;
  lines.reserve(text.size() + 2);
  lines.append(text);
  if (NeedsFinalBreak(text)) lines.append("\r\n");
  return lines;
}

void ApplyLineRuleInPlace(std::string& text) {
  if (!NeedsOnlyFinalBreak(text)) {
    text = CutIntoLines(text);
  } else if (NeedsFinalBreak(text)) {
    text.append("\r\n");
  }
}

LoadedDocument DecodeDocumentBytes(std::string bytes) {
  LoadedDocument loaded;
  if (IsUtf16(bytes)) {
    // Word's "Unicode" page: read as UTF-8, whose byte-order mark then names its charset.
    const bool bigEndian = bytes[0] == '\xFE';
    platform::Utf8Text utf8 = platform::Utf8FromUtf16(std::string_view(bytes).substr(2), bigEndian);
    loaded.replaced = utf8.replaced;
    loaded.fromUtf16 = true;
    bytes = std::string(kUtf8ByteOrderMark).append(utf8.text);
  }
  ApplyLineRuleInPlace(bytes);
  loaded.text = std::move(bytes);
  return loaded;
}

LoadedDocument LoadDocumentFile(const std::filesystem::path& path) {
  platform::FileRead read = platform::ReadWholeFile(path);
  if (!read.ok) return {{}, false, read.error};
  return DecodeDocumentBytes(std::move(read.bytes));
}

platform::FileResult StoreDocumentFile(std::string_view text, const std::filesystem::path& path) {
  if (NeedsOnlyFinalBreak(text)) return platform::WriteFileAtomically(path, text, NeedsFinalBreak(text) ? "\r\n" : "");
  return platform::WriteFileAtomically(path, ApplyLineRule(text));
}

}  // namespace velldoc
