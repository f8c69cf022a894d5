// Folders and copies: creating a folder with its parents, copying a file over an older copy, and finding
// a file as Windows finds it, whatever the letter case.
#pragma once

#include <filesystem>
#include <optional>

#include "file_io.hpp"

namespace velldoc::platform {

// Creates the folder and every missing parent; an existing folder is no error.
FileResult CreateFolders(const std::filesystem::path& folder);

// Copies source onto target, replacing a target that exists; the target is never left half-written.
FileResult CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target);

// base / relative when it exists; else the one existing path below base that matches it with ASCII letters
// compared case-insensitively, part by part; nothing when there is none, or more than one.
//   "gnu%20general%20public%20license.files/image001.jpg", once decoded, finds
//   "GNU General Public License.files/image001.jpg".
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& base,
                                                      const std::filesystem::path& relative);

}  // namespace velldoc::platform
