// velldoc-cli: the command-line front end.
#include <iostream>
#include <string>
#include <vector>

#include "cli_options.hpp"
#include "command_line.hpp"
#include "batch_run.hpp"
#include "single_run.hpp"
#include "terminal.hpp"

// Turns the arguments into one run and its exit status: 2 for a command line that does not parse,
// 0 for help or version, else the status of the batch or single-document run. Both stream settings
// come first, since sync_with_stdio has to be called before any input or output.
int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  velldoc::platform::UseBinaryStandardStreams();
  const std::vector<std::string> arguments = velldoc::platform::CommandLineArguments(argc, argv);
  const velldoc::cli::ParsedCommandLine parsed = velldoc::cli::ParseCommandLine(arguments);
  if (!parsed.options) {
    std::cerr << "velldoc-cli: " << parsed.error << "\nTry 'velldoc-cli --help'.\n";
    return 2;
  }
  if (parsed.options->help) {
    std::cout << velldoc::cli::UsageText();
    return 0;
  }
  if (parsed.options->version) {
    std::cout << "velldoc-cli " VELLDOC_VERSION "\n";
    return 0;
  }
  if (parsed.options->batch) return velldoc::cli::RunBatch(*parsed.options, std::cout, std::cerr);
  return velldoc::cli::RunSingleDocument(*parsed.options, std::cout, std::cerr);
}
