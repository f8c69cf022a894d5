// The Help and About texts: Russian in both interface languages, lines of at most 72 characters, each ended
// by CR LF. UTF-8.
#pragma once

#include <string>

namespace velldoc::shell {

std::string HelpText();
std::string AboutText();

}  // namespace velldoc::shell
