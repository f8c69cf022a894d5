// Whether a standard stream is a terminal, where progress can be shown.
#pragma once

namespace velldoc::platform {

bool StandardErrorIsTerminal();

}  // namespace velldoc::platform
