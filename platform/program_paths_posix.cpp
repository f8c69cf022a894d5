// Program paths on POSIX systems.
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "program_paths.hpp"

namespace velldoc::platform {

// Answers come from the /proc/self/exe link, environment variables and access(), with a fallback
// value where one is missing.
std::filesystem::path ProgramFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path UserConfigFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative or empty XDG_CONFIG_HOME is passed over as if it were unset, and HOME is tried
  // next.
  if (config != nullptr && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  return home != nullptr ? std::filesystem::path(home) / ".config" : std::filesystem::path(".config");
}

bool IsWritableFolder(const std::filesystem::path& folder) { return ::access(folder.c_str(), W_OK) == 0; }

bool HasDisplay() {
  // QT_QPA_PLATFORM counts as well: with a plugin such as offscreen, Qt needs no display server.
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return true;
  }
  return false;
}

}  // namespace velldoc::platform
