// UTF-16 to UTF-8, the same on every system.
#include "charsets.hpp"

#include <cstdint>

namespace velldoc::platform {

namespace {

// Decodes UTF-16 one two-byte unit at a time and appends each code point as one to four UTF-8
// bytes. Utf8FromUtf16 joins surrogate pairs and replaces lone surrogates before it calls
// AppendUtf8, which encodes whatever code it is given without a check.
constexpr std::uint32_t kReplacement = 0xFFFD;

}  // namespace

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    // U+20AC becomes E2 82 AC: 4, 6 and 6 bits behind the marker bits.
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

Utf8Text Utf8FromUtf16(std::string_view bytes, bool bigEndian) {
  Utf8Text result;
  result.text.reserve(bytes.size() / 2 * 3 / 2 + 4);
  const auto unit = [&bytes, bigEndian](std::size_t at) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<std::uint32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  };
  std::size_t at = 0;
  for (; at + 1 < bytes.size(); at += 2) {
    const std::uint32_t code = unit(at);
    // The pair needs a whole second unit; a high surrogate without one falls through to the
    // replacement.
    if (code >= 0xD800 && code < 0xDC00 && at + 3 < bytes.size()) {
      const std::uint32_t low = unit(at + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        AppendUtf8(result.text, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
        at += 2;
        continue;
      }
    }
    // Only this unit is consumed, so whatever follows a lone high surrogate is still decoded on
    // its own.
    if (code >= 0xD800 && code < 0xE000) {
      AppendUtf8(result.text, kReplacement);
      ++result.replaced;
      continue;
    }
    AppendUtf8(result.text, code);
  }
  if (at < bytes.size()) {
    AppendUtf8(result.text, kReplacement);
    ++result.replaced;
  }
  return result;
}

}  // namespace velldoc::platform
