// Reading and writing whole files. A write that replaces a file never leaves it half-written.
#pragma once

#include <chrono>
#include <cstdint>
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

// The largest file that is read, as a document or as a picture: a larger one is refused before it is read.
inline constexpr std::uint64_t kLargestFile = std::uint64_t{2} << 30;

// The whole file as bytes; not ok (with the reason) when it cannot be opened or read. Only a regular file is
// read: a folder, a FIFO, a device or a socket is refused as what it is, without waiting for a writer; so is a
// file larger than kLargestFile, and running out of memory is a failure of its own, never an abort.
FileRead ReadWholeFile(const std::filesystem::path& path);
// The same for the first count bytes at most: enough to tell what kind of file it is without reading it all.
FileRead ReadFileStart(const std::filesystem::path& path, std::size_t count);

// base / relative as ReadWholeFile reads it, where relative stays inside base: each of its folders must be a
// real folder and its last part a regular file, none of them a link (a picture that links to /etc/shadow is not
// read). A "..", a root or a drive in relative is refused as well.
// The bytes are read into buffer, whose room is used again: copying a document's pictures allocates and
// clears memory for the largest of them, not for each.
FileRead ReadConfinedFile(const std::filesystem::path& base, const std::filesystem::path& relative,
                          std::string buffer = {});

// The prefix of the temporary files that an atomic write leaves only when it is killed halfway:
// ".velldoc-tmp-" and six letters.
inline constexpr std::string_view kTemporaryPrefix = ".velldoc-tmp-";

// Writes bytes to a temporary file in the target's folder and renames it over the target, so that a failed
// or interrupted write leaves an existing target whole; the new text is on the disk before it replaces an
// old one. A new file gets the usual permissions; a replaced one keeps its own, and its owner and group where
// the system allows. The temporary name is short, so a target of the longest name can be replaced, and a
// target that is a link is replaced by a file, never written through. tail follows bytes in the
// file, so that a text and its last line break need not be joined in memory first.
FileResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                               std::string_view tail = {});

// A path as the user would read it in a message.
std::string DisplayPath(const std::filesystem::path& path);

}  // namespace velldoc::platform
