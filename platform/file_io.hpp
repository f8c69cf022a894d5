// Reading and writing whole files. A write that replaces a file never leaves it half-written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velldoc::platform {

// The outcome of a file operation: ok, or a message that names the file and the system's reason.
struct FileResult {
  bool ok = true;
  std::string error;
};

struct FileRead {
  bool ok = true;
  std::string bytes;
  std::string error;
};

// The whole file as bytes; not ok (with the reason) when it cannot be opened or read, or is a folder.
FileRead ReadWholeFile(const std::filesystem::path& path);
// The same for the first count bytes at most: enough to tell what kind of file it is without reading it all.
FileRead ReadFileStart(const std::filesystem::path& path, std::size_t count);

// Writes bytes to a temporary file in the target's folder and renames it over the target, so that a failed
// or interrupted write leaves an existing target whole; the new text is on the disk before it replaces an
// old one. A new file gets the usual permissions; a replaced one keeps its own. tail follows bytes in the
// file, so that a text and its last line break need not be joined in memory first.
FileResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                               std::string_view tail = {});

// A path as the user would read it in a message.
std::string DisplayPath(const std::filesystem::path& path);

}  // namespace velldoc::platform
