// Whole-file reading and atomic writing on POSIX systems.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#include "file_io.hpp"
#include "string_room.hpp"

namespace velldoc::platform {

namespace {

std::string Reason(int error) { return std::strerror(error); }

FileResult Failure(const std::filesystem::path& path, std::string_view what, int error) {
  return {false, std::string(what) + " " + DisplayPath(path) + ": " + Reason(error)};
}

FileRead ReadFailure(const std::filesystem::path& path, std::string_view reason) {
  return {false, {}, "cannot read " + DisplayPath(path) + ": " + std::string(reason)};
}

// What a file that is not a regular one is, for the message that refuses it.
std::string_view KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a FIFO (a named pipe), not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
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

// A document of many megabytes is read into fresh memory and then passed over front to back several times:
// in pages of 2 MiB, where the system gives them on request, the reading takes a few faults instead of
// thousands, and a 16 MB document is optimized some 8% faster. Only the whole large pages inside the text
// are asked for.
void AdviseLargePages(char* start, std::size_t length) {
#if defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kLarge = std::uintptr_t{1} << 21;
  if (length < 2 * kLarge) return;
  const auto first = (reinterpret_cast<std::uintptr_t>(start) + kLarge - 1) & ~(kLarge - 1);
  const auto last = (reinterpret_cast<std::uintptr_t>(start) + length) & ~(kLarge - 1);
  // Advice only: where it is refused, the pages stay as they were.
  if (last > first) (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)start;
  (void)length;
#endif
}

// Reads at most count bytes of an open regular file, straight into the text, with room for the line break
// that the reader may add at its end. Closes fd.
FileRead ReadOpenFile(int fd, const std::filesystem::path& path, std::size_t count, std::string buffer = {}) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return ReadFailure(path, Reason(error));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return ReadFailure(path, KindOf(info.st_mode));
  }
  const auto size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
  if (size > kLargestFile && count > kLargestFile) {
    ::close(fd);
    return ReadFailure(path, "it is larger than 2 GiB, the most that Velldoc reads");
  }
  // The open did not wait for a writer; the reads may wait for the disk as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FileRead result;
  result.bytes = std::move(buffer);
  try {
    const std::size_t expected = std::min<std::uint64_t>(count, size);
    // The bytes a buffer already holds are overwritten, not cleared first.
    std::string& bytes = result.bytes;
    bytes.reserve(expected + 2);
    AdviseLargePages(bytes.data(), bytes.capacity());
    const std::size_t wanted = std::min<std::size_t>(count, std::max<std::size_t>(expected + 1, 1 << 16));
    ResizeForOverwrite(bytes, std::min(count, std::max(bytes.size(), wanted)));
    std::size_t used = 0;
    while (used < count) {
      if (used == bytes.size()) {
        if (used >= kLargestFile) {
          ::close(fd);
          return ReadFailure(path, "it is larger than 2 GiB, the most that Velldoc reads");
        }
        ResizeForOverwrite(bytes, std::min<std::size_t>(count, bytes.size() * 2));
      }
      const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        return ReadFailure(path, Reason(error));
      }
      used += static_cast<std::size_t>(got);
    }
    bytes.resize(used);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    return ReadFailure(path, "there is not enough memory for it");
  }
  ::close(fd);
  return result;
}

// Opens a part of a path below an open folder, never through a link.
int OpenPartBelow(int folder, const std::filesystem::path& part, bool last) {
  const int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (last ? O_NONBLOCK : O_DIRECTORY);
  return ::openat(folder, part.c_str(), flags);
}

}  // namespace

std::string DisplayPath(const std::filesystem::path& path) { return path.string(); }

FileRead ReadWholeFile(const std::filesystem::path& path) {
  return ReadFileStart(path, std::numeric_limits<std::size_t>::max());
}

FileRead ReadFileStart(const std::filesystem::path& path, std::size_t count) {
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer, and is then refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ReadFailure(path, Reason(errno));
  return ReadOpenFile(fd, path, count);
}

FileRead ReadConfinedFile(const std::filesystem::path& base, const std::filesystem::path& relative,
                          std::string buffer) {
  const std::filesystem::path whole = base / relative;
  if (relative.empty() || relative.has_root_path()) return ReadFailure(whole, "it lies outside the document's folder");
  int folder = ::open(base.empty() ? "." : base.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
  if (folder < 0) return ReadFailure(whole, Reason(errno));
  const std::filesystem::path name = relative.filename();
  for (auto part = relative.begin(); part != relative.end(); ++part) {
    if (*part == "..") {
      ::close(folder);
      return ReadFailure(whole, "it lies outside the document's folder");
    }
    const bool last = std::next(part) == relative.end();
    const int next = OpenPartBelow(folder, *part, last);
    const int error = errno;
    ::close(folder);
    if (next < 0) {
      const bool link = error == ELOOP || (error == ENOTDIR && !last);
      return ReadFailure(whole, link ? "it, or a folder on the way to it, is a link or no folder" : Reason(error));
    }
    if (last) return ReadOpenFile(next, whole, std::numeric_limits<std::size_t>::max(), std::move(buffer));
    folder = next;
  }
  ::close(folder);
  return ReadFailure(whole, "it is a folder");
}

FileResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string_view tail) {
  struct stat existing {};
  const bool exists = ::lstat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return Failure(path, "cannot write", EISDIR);
  // Only a regular file passes on its permissions and owner; a link is replaced by a new file.
  const bool replacing = exists && S_ISREG(existing.st_mode);
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::string pattern = (folder / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return Failure(path, "cannot write", errno);
  const std::filesystem::path temporary = pattern;
  mode_t permissions = existing.st_mode & 07777;
  if (!replacing) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    permissions = 0666 & ~mask;
  }
  // A file of another user stays theirs (where the caller may give it away, as root may); the permissions
  // are set after the owner, which may clear them.
  if (replacing && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
      ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
    // Without the right to give the file away, its group at least, where the caller is a member of it.
    [[maybe_unused]] const int grouped = ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
  }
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
