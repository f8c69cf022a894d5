// Where the settings file lives.
#pragma once

#include <filesystem>

namespace velldoc::shell {

// programFolder/velldoc.ini when that file exists or the folder can be written; else, as for an installed
// program whose folder the user cannot write, userConfigFolder/velldoc/velldoc.ini, so that choices are
// still kept.
std::filesystem::path SettingsPathFor(const std::filesystem::path& programFolder,
                                      const std::filesystem::path& userConfigFolder);

}  // namespace velldoc::shell
