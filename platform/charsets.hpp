// Conversion of a document's text from the charset that it declares, or from UTF-16, to UTF-8, through the
// system's converter (iconv on POSIX systems, the code pages of Windows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velldoc::platform {

struct Utf8Text {
  std::string text;
  std::size_t replaced = 0;  // bytes that are invalid in their charset, each now U+FFFD
};

// bytes, in the charset named as a document's head names it (any letter case, the names Word writes:
// windows-125x, iso-8859-x, koi8-r, koi8-u, gb2312, big5, shift_jis, euc-kr, us-ascii, utf-8 and their usual
// aliases), as UTF-8. Nothing when the system cannot convert from that charset.
std::optional<Utf8Text> Utf8FromCharset(std::string_view bytes, std::string_view charset);

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, std::uint32_t code);

// UTF-16 bytes (without their byte-order mark, little- or big-endian) as UTF-8; a lone surrogate, and an odd
// last byte, become U+FFFD.
Utf8Text Utf8FromUtf16(std::string_view bytes, bool bigEndian);

}  // namespace velldoc::platform
