// Command-line arguments.
#include "command_line.hpp"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#endif

namespace velldoc::platform {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
#ifdef _WIN32
  (void)argv;
  int count = 0;
  // The array and its strings are one block, which is freed once, after every argument has been
  // copied. A null result gives an empty list. Index 0 is the program name, so the copying starts
  // at 1.
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) {
    const std::u8string utf8 = std::filesystem::path(wide[i]).u8string();
    arguments.emplace_back(reinterpret_cast<const char*>(utf8.data()), utf8.size());
  }
  if (wide != nullptr) LocalFree(wide);
  (void)argc;
  return arguments;
#else
  return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

}  // namespace velldoc::platform
