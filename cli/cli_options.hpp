// The command line of velldoc-cli.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "optimizer.hpp"

namespace velldoc::cli {

struct CliOptions {
  FormattingMode mode = FormattingMode::ApproximateCorrespondence;
  std::vector<std::string> files;
  std::string output;       // -o OUT
  bool toStdout = false;    // --stdout
  bool noPictures = false;  // --no-pictures: write the document alone
  std::optional<BatchSavePolicy> batch;  // --replace, --prefix or --to DIR
  std::string saveFolder;   // the DIR of --to
  std::size_t jobs = 0;     // --jobs N; 0: one per core
  bool json = false;        // --json
  bool utf8 = false;        // --utf8: write in UTF-8
  bool help = false;
  bool version = false;
};

struct ParsedCommandLine {
  std::optional<CliOptions> options;
  std::string error;  // set when options is empty: what is wrong with the call
};

// Reads the arguments after the program name. An unknown option, a missing or extra operand, or a bad mode
// gives an error; --help and --version need nothing else.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
std::string UsageText();

}  // namespace velldoc::cli
