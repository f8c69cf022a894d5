// Terminals on POSIX systems.
#include <unistd.h>

#include "terminal.hpp"

namespace velldoc::platform {

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

void UseBinaryStandardStreams() {}

}  // namespace velldoc::platform
