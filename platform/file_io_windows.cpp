// Whole-file reading and atomic writing on Windows, through the wide-character API.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <string>

#include "file_io.hpp"

namespace velldoc::platform {

namespace {

// The text comes from the system in a buffer that it allocates and that is freed here. An error
// without a text becomes its number, such as "error 1234".
std::string Reason(DWORD error) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the function stores a pointer, so it is given the address of text.
  // IGNORE_INSERTS leaves placeholders such as %1 as they are, since no arguments are passed for
  // them.
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length == 0 ? L"error " + std::to_wstring(error) : std::wstring(text, length);
  if (text != nullptr) LocalFree(text);
  // System messages end in a full stop and a line break, which would break up the one-line message
  // that Failure builds.
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L'.')) {
    message.pop_back();
  }
  const std::u8string utf8 = std::filesystem::path(message).u8string();
  return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size());
}

FileResult Failure(const std::filesystem::path& path, std::string_view what, DWORD error) {
  return {false, std::string(what) + " " + DisplayPath(path) + ": " + Reason(error)};
}

// error is set only when the result is false, and is taken right after the failed call, before
// another call can change it.
bool WriteAll(HANDLE file, std::string_view bytes, DWORD& error) {
  while (!bytes.empty()) {
    DWORD done = 0;
    // WriteFile counts in a DWORD, so a longer text goes out in pieces of at most 1 GiB: 2.5 GiB
    // takes at least three calls.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    if (WriteFile(file, bytes.data(), chunk, &done, nullptr) == 0) {
      error = GetLastError();
      return false;
    }
    bytes.remove_prefix(done);
  }
  return true;
}

}  // namespace

std::string DisplayPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size());
}

FileRead ReadWholeFile(const std::filesystem::path& path) {
  return ReadFileStart(path, std::numeric_limits<std::size_t>::max());
}

namespace {

FileRead ReadFailure(const std::filesystem::path& path, std::string_view reason) {
  return {false, {}, "cannot read " + DisplayPath(path) + ": " + std::string(reason)};
}

// ReadFileStart into buffer, whose room is used again.
FileRead ReadFileInto(const std::filesystem::path& path, std::size_t count, std::string buffer) {
  // CreateFileW would refuse a folder with a mere "access denied", so folders are recognized
  // first. When the attributes cannot be had, the open below reports the reason.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return ReadFailure(path, "it is a folder");
  }
  // Other programs may read and write the file meanwhile, but since deletion is not shared, they
  // cannot delete or rename it until the handle is closed.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {false, {}, Failure(path, "cannot read", GetLastError()).error};
  // A name such as NUL opens like a file, so the kind is tested on the open handle.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return ReadFailure(path, "it is a pipe or a device, not a file");
  }
  FileRead result;
  result.bytes = std::move(buffer);
  // Emptying the string drops the old bytes but in practice keeps its room, which is the point of
  // passing a buffer in.
  result.bytes.clear();
  LARGE_INTEGER size{};
  // Both conditions are needed: a caller that wants only the first bytes may read them from a file
  // of any size.
  if (GetFileSizeEx(file, &size) && static_cast<std::uint64_t>(size.QuadPart) > kLargestFile &&
      count > kLargestFile) {
    CloseHandle(file);
    return ReadFailure(path, "it is larger than 2 GiB, the most that Velldoc reads");
  }
  try {
    // Room for the line break that the reader may add at the end of the text.
    if (size.QuadPart > 0) result.bytes.reserve(std::min(count, static_cast<std::size_t>(size.QuadPart)) + 2);
    char buffer[1 << 16];
    while (result.bytes.size() < count) {
      DWORD got = 0;
      if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        return {false, {}, Failure(path, "cannot read", error).error};
      }
      if (got == 0) break;
      // The file may have grown since its size was taken, so the limit is checked again. A file of
      // exactly 2 GiB still passes, as its next read returns nothing and ends the loop first.
      if (result.bytes.size() >= kLargestFile) {
        CloseHandle(file);
        return ReadFailure(path, "it is larger than 2 GiB, the most that Velldoc reads");
      }
      // The last piece is cut to what is still wanted: with a count of 100, a first read of 65536
      // bytes adds only 100.
      result.bytes.append(buffer, std::min<std::size_t>(got, count - result.bytes.size()));
    }
  } catch (const std::bad_alloc&) {
    CloseHandle(file);
    return ReadFailure(path, "there is not enough memory for it");
  }
  CloseHandle(file);
  return result;
}

}  // namespace

FileRead ReadFileStart(const std::filesystem::path& path, std::size_t count) { return ReadFileInto(path, count, {}); }

FileRead ReadConfinedFile(const std::filesystem::path& base, const std::filesystem::path& relative,
                          std::string buffer) {
  const std::filesystem::path whole = base / relative;
  // Joining a path that has a root or a drive could discard base altogether, so such a path is
  // refused before anything is opened.
  if (relative.empty() || relative.has_root_path()) return ReadFailure(whole, "it lies outside the document's folder");
  // A junction or a symbolic link is a reparse point: neither a folder on the way nor the file may be one.
  std::filesystem::path reached = base;
  // The path is checked one part at a time, the file itself included, because the attributes of
  // the whole path would tell only about its last part. base is the starting point and may itself
  // be a link.
  for (const std::filesystem::path& part : relative) {
    if (part == "..") return ReadFailure(whole, "it lies outside the document's folder");
    reached /= part;
    const DWORD attributes = GetFileAttributesW(reached.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {false, {}, Failure(whole, "cannot read", GetLastError()).error};
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      return ReadFailure(whole, "it, or a folder on the way to it, is a link");
    }
  }
  return ReadFileInto(whole, std::numeric_limits<std::size_t>::max(), std::move(buffer));
}

FileResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string_view tail) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {false, "cannot write " + DisplayPath(path) + ": Is a directory"};
  }
  // The temporary file lies beside the target so that the move stays on one volume, where it is a
  // rename and not a copy.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : L".";
  std::filesystem::path temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  // Six letters from the process and the clock, drawn again while the name is taken.
  unsigned long long seed = GetTickCount64() * 2654435761ull ^ GetCurrentProcessId();
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    std::wstring name(kTemporaryPrefix.begin(), kTemporaryPrefix.end());
    for (int i = 0; i < 6; ++i) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      // The high bits are used because the low bits of such a generator repeat after a short
      // cycle.
      name.push_back(static_cast<wchar_t>(L'a' + (seed >> 33) % 26));
    }
    temporary = folder / name;
    // CREATE_NEW fails when the name exists, so a file that is already there is never opened or
    // overwritten.
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a taken name is worth another try; a failure such as a missing folder would be the same
    // for every name.
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) return Failure(path, "cannot write", GetLastError());
  DWORD error = 0;
  bool written = WriteAll(file, bytes, error) && WriteAll(file, tail, error);
  // The bytes must be on the disk before the rename, or a power failure could leave the target's
  // name on a file without its text.
  if (written && !FlushFileBuffers(file)) {
    written = false;
    error = GetLastError();
  }
  // The handle shares nothing, so the file can be neither moved nor deleted until it is closed.
  CloseHandle(file);
  if (written && !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    written = false;
    error = GetLastError();
  }
  // Whichever step failed, the target has not been replaced; the temporary file is removed and the
  // first error is reported.
  if (!written) {
    DeleteFileW(temporary.c_str());
    return Failure(path, "cannot write", error);
  }
  return {};
}

}  // namespace velldoc::platform
