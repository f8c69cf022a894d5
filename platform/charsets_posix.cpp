// Charsets through iconv.
#include <iconv.h>

#include <cerrno>
#include <string>

#include "charsets.hpp"

namespace velldoc::platform {

namespace {

// The names that Word writes and iconv may not know as they are.
std::string IconvName(std::string_view charset) {
  std::string name;
  for (const char c : charset) name.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  if (name == "unicode") return "UTF-16";
  if (name == "x-cp1251") return "windows-1251";
  if (name == "x-cp1252") return "windows-1252";
  return name;
}

class Converter {
 public:
  explicit Converter(const std::string& from) : cd_(::iconv_open("UTF-8", from.c_str())) {}
  ~Converter() {
    if (ok()) ::iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

std::optional<Utf8Text> Utf8FromCharset(std::string_view bytes, std::string_view charset) {
  Converter converter(IconvName(charset));
  if (!converter.ok()) return std::nullopt;
  Utf8Text result;
  std::string& out = result.text;
  out.resize(bytes.size() * 2 + 16);
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  std::size_t used = 0;
  while (inLeft > 0) {
    char* write = out.data() + used;
    std::size_t outLeft = out.size() - used;
    const std::size_t done = ::iconv(converter.get(), &in, &inLeft, &write, &outLeft);
    used = out.size() - outLeft;
    if (done != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
    } else {
      // A byte that is invalid in the charset, or a sequence cut off at the end: one U+FFFD, and on.
      if (out.size() - used < 3) out.resize(out.size() * 2);
      out.replace(used, 3, "\xEF\xBF\xBD");
      used += 3;
      ++in;
      --inLeft;
      ++result.replaced;
      ::iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
    }
  }
  out.resize(used);
  return result;
}

}  // namespace velldoc::platform
