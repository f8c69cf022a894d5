// Charsets through the code pages of Windows.
#include <windows.h>

#include <algorithm>
#include <string>

#include "charsets.hpp"

namespace velldoc::platform {

namespace {

struct NamedCodePage {
  const char* name;
  UINT codePage;
};

// The charsets that Word writes, by the names it gives them and their usual aliases.
constexpr NamedCodePage kCodePages[] = {
    {"windows-1250", 1250}, {"windows-1251", 1251}, {"windows-1252", 1252}, {"windows-1253", 1253},
    {"windows-1254", 1254}, {"windows-1255", 1255}, {"windows-1256", 1256}, {"windows-1257", 1257},
    {"windows-1258", 1258}, {"x-cp1251", 1251},     {"x-cp1252", 1252},     {"cp1251", 1251},
    {"cp1252", 1252},       {"iso-8859-1", 28591},  {"latin1", 28591},      {"iso-8859-2", 28592},
    {"iso-8859-3", 28593},  {"iso-8859-4", 28594},  {"iso-8859-5", 28595},  {"iso-8859-6", 28596},
    {"iso-8859-7", 28597},  {"iso-8859-8", 28598},  {"iso-8859-9", 28599},  {"iso-8859-13", 28603},
    {"iso-8859-15", 28605}, {"koi8-r", 20866},      {"koi8-u", 21866},      {"gb2312", 936},
    {"gbk", 936},           {"big5", 950},          {"shift_jis", 932},     {"shift-jis", 932},
    {"euc-kr", 51949},      {"ks_c_5601-1987", 949}, {"euc-jp", 20932},     {"us-ascii", 20127},
    {"ascii", 20127},       {"utf-8", CP_UTF8},     {"utf8", CP_UTF8},
};

std::optional<UINT> CodePageOf(std::string_view charset) {
  std::string name;
  for (const char c : charset) name.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  for (const NamedCodePage& page : kCodePages) {
    if (name == page.name) return page.codePage;
  }
  return std::nullopt;
}

std::string Utf8FromWide(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), length, nullptr, nullptr);
  return out;
}

// Converts one piece that is valid in the code page; false when it is not.
bool Convert(std::string_view bytes, UINT codePage, DWORD flags, std::wstring& wide) {
  if (bytes.empty()) return true;
  const int length = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (length == 0) return false;
  const std::size_t at = wide.size();
  wide.resize(at + static_cast<std::size_t>(length));
  MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), wide.data() + at, length);
  return true;
}

}  // namespace

std::optional<Utf8Text> Utf8FromCharset(std::string_view bytes, std::string_view charset) {
  const std::optional<UINT> codePage = CodePageOf(charset);
  if (!codePage || !IsValidCodePage(*codePage)) return std::nullopt;
  Utf8Text result;
  std::wstring wide;
  // Valid text converts in one step; otherwise line by line, and a line with an invalid byte byte by byte,
  // so that each invalid byte is one U+FFFD. A line break starts no sequence in any of these charsets.
  if (Convert(bytes, *codePage, MB_ERR_INVALID_CHARS, wide)) {
    result.text = Utf8FromWide(wide);
    return result;
  }
  wide.clear();
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    const std::string_view line = bytes.substr(start, end - start);
    if (!Convert(line, *codePage, MB_ERR_INVALID_CHARS, wide)) {
      for (std::size_t at = 0; at < line.size();) {
        // The longest valid sequence from here, of at most four bytes.
        std::size_t length = std::min<std::size_t>(4, line.size() - at);
        while (length > 0 && !Convert(line.substr(at, length), *codePage, MB_ERR_INVALID_CHARS, wide)) --length;
        if (length == 0) {
          wide.push_back(L'\xFFFD');
          ++result.replaced;
          length = 1;
        }
        at += length;
      }
    }
    start = end;
  }
  result.text = Utf8FromWide(wide);
  return result;
}

}  // namespace velldoc::platform
