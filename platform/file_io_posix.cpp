// Whole-file reading and atomic writing on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <cerrno>
#include <cstring>

#include "file_io.hpp"

namespace velldoc::platform {

namespace {

std::string Reason(int error) { return std::strerror(error); }

FileResult Failure(const std::filesystem::path& path, std::string_view what, int error) {
  return {false, std::string(what) + " " + DisplayPath(path) + ": " + Reason(error)};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

mode_t PermissionsFor(const std::filesystem::path& path) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string DisplayPath(const std::filesystem::path& path) { return path.string(); }

FileRead ReadWholeFile(const std::filesystem::path& path) {
  return ReadFileStart(path, std::numeric_limits<std::size_t>::max());
}

FileRead ReadFileStart(const std::filesystem::path& path, std::size_t count) {
  FileRead result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {false, {}, Failure(path, "cannot read", errno).error};
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return {false, {}, Failure(path, "cannot read", EISDIR).error};
  }
  // Read straight into the text, with room for the line break that the reader may add at its end.
  const std::size_t expected = std::min(count, info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
  std::string& bytes = result.bytes;
  bytes.reserve(expected + 2);
  bytes.resize(std::min(count, std::max<std::size_t>(expected + 1, 1 << 16)));
  std::size_t used = 0;
  while (used < count) {
    if (used == bytes.size()) bytes.resize(std::min(count, bytes.size() * 2));
    const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return {false, {}, Failure(path, "cannot read", error).error};
    }
    used += static_cast<std::size_t>(got);
  }
  ::close(fd);
  bytes.resize(used);
  return result;
}

FileResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string_view tail) {
  struct stat existing {};
  const bool replacing = ::stat(path.c_str(), &existing) == 0;
  if (replacing && S_ISDIR(existing.st_mode)) return Failure(path, "cannot write", EISDIR);
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::string temporaryName = ".";
  temporaryName.append(path.filename().string()).append(".velldoc-XXXXXX");
  std::string pattern = (folder / temporaryName).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return Failure(path, "cannot write", errno);
  const std::filesystem::path temporary = pattern;
  const mode_t permissions = PermissionsFor(path);
  // The new text reaches the disk before it replaces an old file, so that not even a power failure leaves
  // the user with neither; a new file has nothing to lose, and a batch of them need not wait for the disk.
  const bool written = WriteAll(fd, bytes) && WriteAll(fd, tail) && ::fchmod(fd, permissions) == 0 &&
                       (!replacing || ::fsync(fd) == 0);
  const int writeError = errno;
  if (::close(fd) != 0 && written) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Failure(path, "cannot write", error);
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return Failure(path, "cannot write", writeError);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Failure(path, "cannot write", error);
  }
  return {};
}

}  // namespace velldoc::platform
