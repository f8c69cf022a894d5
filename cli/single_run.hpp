// velldoc-cli on one document: the checks of an opened document, the optimizer, and the write.
#pragma once

#include <ostream>

#include "cli_options.hpp"

namespace velldoc::cli {

// Optimizes options.files[0] into options.output (or standard output) and reports on it. Returns the exit
// status: 0 written, 1 refused or not readable or not writable.
int RunSingleDocument(const CliOptions& options, std::ostream& out, std::ostream& err);

}  // namespace velldoc::cli
