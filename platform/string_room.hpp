// Room in a string for bytes that are about to be written over, such as a file's.
#pragma once

#include <cstddef>
#include <string>

namespace velldoc::platform {

// Gives text the size size, keeping its first bytes. The bytes it adds are for the caller to write: where the
// standard library allows it they are left as they are, so that a file read into them is not first cleared
// (a zero fill that costs as much as a pass over the file).
void ResizeForOverwrite(std::string& text, std::size_t size);

}  // namespace velldoc::platform
