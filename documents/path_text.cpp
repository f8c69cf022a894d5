// Paths and names as texts.
#include "path_text.hpp"

namespace velldoc {

// u8string() gives char8_t units, which std::string does not take directly, so the bytes are
// copied as they are.
std::string NameText(const std::filesystem::path& name) {
  const std::u8string utf8 = name.u8string();
  return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size());
}

// An empty folder becomes the separator alone; one that already ends with it gains no second.
std::string FolderText(const std::filesystem::path& folder) {
  std::string text = NameText(folder);
  const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
  if (text.empty() || text.back() != separator) text.push_back(separator);
  return text;
}

// Through char8_t the path reads the bytes as UTF-8, whatever the system's narrow encoding.
std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string_view PreviewOf(std::string_view document) { return document.substr(0, 40000); }

}  // namespace velldoc
