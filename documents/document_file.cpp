// The document file reader and writer.
#include "document_file.hpp"

#include <cstring>

namespace velldoc {

std::string ApplyLineRule(std::string_view text) {
  std::string lines;
  lines.reserve(text.size() + text.size() / 32 + 2);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\r', start);
    const bool lastLine = end == std::string_view::npos;
    if (lastLine) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.front() == '\0') break;
    const void* nul = std::memchr(line.data(), 0, line.size());
    const std::size_t kept = nul == nullptr ? line.size() : static_cast<std::size_t>(static_cast<const char*>(nul) - line.data());
    lines.append(line.substr(0, kept)).append("\r\n");
    if (lastLine) break;
    start = end + 1;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

LoadedDocument LoadDocumentFile(const std::filesystem::path& path) {
  platform::FileRead read = platform::ReadWholeFile(path);
  if (!read.ok) return {{}, false, read.error};
  return {ApplyLineRule(read.bytes), true, {}};
}

platform::FileResult StoreDocumentFile(std::string_view text, const std::filesystem::path& path) {
  return platform::WriteFileAtomically(path, ApplyLineRule(text));
}

}  // namespace velldoc
