// The program's arguments as UTF-8, whatever the system's code page.
#pragma once

#include <string>
#include <vector>

namespace velldoc::platform {

// The arguments after the program name. On Windows they are read from the wide command line, so that file
// names in any script come through; elsewhere argv is already UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace velldoc::platform
