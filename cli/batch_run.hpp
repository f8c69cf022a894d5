// velldoc-cli on a batch: the window's batch run, written by --replace, --prefix or --to.
#pragma once

#include <ostream>

#include "cli_options.hpp"

namespace velldoc::cli {

// Runs options.files as one batch. Returns 0 when every file was written, 1 when any was not, 2 when the
// files do not come from one folder.
int RunBatch(const CliOptions& options, std::ostream& out, std::ostream& err);

}  // namespace velldoc::cli
