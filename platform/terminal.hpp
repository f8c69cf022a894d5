// Whether a standard stream is a terminal, where progress can be shown.
#pragma once

#include <string>

namespace velldoc::platform {

bool StandardErrorIsTerminal();

// Makes standard input and output carry bytes as they are (Windows would otherwise turn LF into CR LF).
void UseBinaryStandardStreams();

// All of standard input, up to the largest file that is read (kLargestFile): more is a failure, as is a read
// error or running out of memory.
struct StandardInput {
  bool ok = true;
  std::string bytes;
  std::string error;
};
StandardInput ReadStandardInput();

}  // namespace velldoc::platform
