// Where the program lives, where a user's settings go, and whether a window can be shown.
#pragma once

#include <filesystem>

namespace velldoc::platform {

// The folder of the running program file; empty when the system does not tell.
std::filesystem::path ProgramFolder();

// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config (the application data folder on Windows).
std::filesystem::path UserConfigFolder();

// Whether files can be created in folder.
bool IsWritableFolder(const std::filesystem::path& folder);

// Whether there is a display to show a window on.
bool HasDisplay();

}  // namespace velldoc::platform
