// windows-1251 and UTF-8.
#include "code_page.hpp"

#include <array>
#include <cstdint>

#include "charsets.hpp"

namespace velldoc::platform {

namespace {

// The characters of the bytes 80 to FF.
constexpr std::array<std::uint16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F
};

// The next code point of text at i, advancing i; nothing for a malformed sequence.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& i) {
  // Utf8SequenceLength has checked the lead byte, the room left in text and the continuation
  // bytes, so the loop below can read text[i + k] without a check of its own. On failure i stays
  // where it was.
  const std::size_t length = Utf8SequenceLength(text, i);
  if (length == 0) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[i]);
  // The lead byte of a longer sequence keeps 7 - length payload bits: the mask is 1F for two
  // bytes, 0F for three and 07 for four. D0 96 gives 10, then 10 << 6 | 16 = U+0416.
  std::uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  i += length;
  return code;
}

// ASCII maps to itself; any other character is searched for in kUpperHalf, where its index plus 80
// is the byte. U+0416 stands at index 70, so its byte is C6. Nothing is returned when the table
// lacks the character.
std::optional<char> Windows1251Byte(std::uint32_t code) {
  if (code < 0x80) return static_cast<char>(code);
  for (std::size_t k = 0; k < kUpperHalf.size(); ++k) {
    if (kUpperHalf[k] == code) return static_cast<char>(0x80 + k);
  }
  return std::nullopt;
}

}  // namespace

// The caller must keep at below text.size(), because text[at] is read before any check.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The bytes 80 to BF only continue a sequence, C0 and C1 could only start an overlong form of
  // ASCII, and F5 and above would pass U+10FFFF, so none of them can be a lead.
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  // A sequence cut off by the end of the text counts as invalid, and this test keeps the loop
  // below inside the text.
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// This conversion cannot fail, since each of the 256 bytes has a character. The byte C6 is looked
// up at index 46 hex (70) and gives U+0416, appended as D0 96.
std::string Utf8FromWindows1251(std::string_view bytes) {
  std::string out;
  // Only an estimate: a Cyrillic letter takes two bytes and ASCII one, and the string grows by
  // itself when the text needs more.
  out.reserve(bytes.size() + bytes.size() / 2);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    AppendUtf8(out, byte < 0x80 ? byte : kUpperHalf[byte - 0x80]);
  }
  return out;
}

// All or nothing: the first character that fails drops what was converted so far. Each character
// becomes one byte, so the result is never longer than text and the reserve is enough.
std::optional<std::string> Windows1251FromUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<std::uint32_t> code = NextCodePoint(text, i);
    if (!code) return std::nullopt;
    const std::optional<char> byte = Windows1251Byte(*code);
    if (!byte) return std::nullopt;
    out.push_back(*byte);
  }
  return out;
}

std::optional<std::filesystem::path> PathFromReference(std::string_view reference, bool utf8) {
  std::filesystem::path path;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = reference.find('/', start);
    // The last part runs to the end, as substr takes npos for its length. "pics/a.png" gives
    // "pics" from 0 and then "a.png" from 5.
    const std::string_view part = reference.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // An empty part comes from an empty reference or from a leading, trailing or doubled slash.
    // The test can run on the raw bytes because dots and slashes are ASCII in both encodings.
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    const std::string name = utf8 ? std::string(part) : Utf8FromWindows1251(part);
    // A path built from char8_t is taken as UTF-8 on every system, whereas one built from char on
    // Windows would be read in the system's code page.
    path /= std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(name.c_str())));
    if (slash == std::string_view::npos) return path;
    start = slash + 1;
  }
}

std::string ReferenceFromName(const std::filesystem::path& name, std::string_view charset) {
  const std::u8string spelled = name.u8string();
  const std::string_view text(reinterpret_cast<const char*>(spelled.data()), spelled.size());
  // Compares charset without regard to ASCII case. Only the charset's letters are lowered, so
  // wanted must be given in lower case.
  const auto named = [charset](std::string_view wanted) {
    if (charset.size() != wanted.size()) return false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      const char c = charset[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != wanted[i]) return false;
    }
    return true;
  };
  if (named("utf-8")) return std::string(text);
  if (named("windows-1251")) {
    // A name that windows-1251 cannot spell falls through to the percent-encoding below, as does
    // any other charset.
    if (std::optional<std::string> bytes = Windows1251FromUtf8(text)) return *bytes;
  }
  // Percent-encoded UTF-8 is ASCII, the same in every charset, and a browser reads it as the name.
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      encoded.push_back(c);
      continue;
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    encoded.append({'%', kHex[byte >> 4], kHex[byte & 0x0F]});
  }
  return encoded;
}

}  // namespace velldoc::platform
