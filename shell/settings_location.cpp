// The settings file's place.
#include "settings_location.hpp"

#include "program_paths.hpp"

namespace velldoc::shell {

// Chooses between two candidate paths by looking at the disk; the result is only a path, and its
// file need not exist yet.
std::filesystem::path SettingsPathFor(const std::filesystem::path& programFolder,
                                      const std::filesystem::path& userConfigFolder) {
  const std::filesystem::path beside = programFolder / "velldoc.ini";
  std::error_code error;
  // The error_code overload makes a failed check count as no file instead of throwing.
  if (std::filesystem::is_regular_file(beside, error) || platform::IsWritableFolder(programFolder)) return beside;
  return userConfigFolder / "velldoc" / "velldoc.ini";
}

}  // namespace velldoc::shell
