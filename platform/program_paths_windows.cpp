// Program paths on Windows.
#include <windows.h>

#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <string>

#include "program_paths.hpp"
#include "terminal.hpp"

namespace velldoc::platform {

// Asks Windows and the C runtime for paths and stream modes, and tests a folder by creating a file
// in it.
std::filesystem::path ProgramFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    // A full buffer means a cut-off name: a path of 300 characters returns 260 (MAX_PATH), and the
    // next round has room for 520.
    if (length < name.size()) return std::filesystem::path(name.substr(0, length)).parent_path();
    name.resize(name.size() * 2);
  }
}

std::filesystem::path UserConfigFolder() {
  const wchar_t* data = _wgetenv(L"APPDATA");
  return data != nullptr ? std::filesystem::path(data) : std::filesystem::path(L".");
}

bool IsWritableFolder(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / L".velldoc-probe";
  // CREATE_NEW fails on an existing file rather than overwriting it; the probe vanishes when its
  // handle is closed.
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool HasDisplay() { return true; }

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

void UseBinaryStandardStreams() {
  // In text mode, input would also end at a Ctrl+Z byte.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace velldoc::platform
