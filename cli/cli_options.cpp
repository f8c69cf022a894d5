// Parsing the command line.
#include "cli_options.hpp"

#include <algorithm>
#include <string_view>

namespace velldoc::cli {

namespace {

// Turns the argument list into a CliOptions, or into one message about the first thing found
// wrong. ParseCommandLine reads from left to right and rejects what can be judged from a single
// option: an unknown name, a missing value, a second batch choice. Rules that join several options
// wait for Validate, which runs once all are read, so the order of options on the command line
// does not matter to them. Helpers shared by --mode and --jobs accept the value either after "="
// or as the next argument.
std::optional<FormattingMode> ModeNamed(std::string_view name) {
  if (name == "maximum") return FormattingMode::MaximumCorrespondence;
  if (name == "approximate") return FormattingMode::ApproximateCorrespondence;
  if (name == "cleaning") return FormattingMode::DocumentCleaning;
  return std::nullopt;
}

// An empty options member is what marks the failure, so each error path returns through here.
ParsedCommandLine Fail(std::string message) { return {std::nullopt, std::move(message)}; }

// "--name VALUE" or "--name=VALUE".
bool IsOption(const std::string& argument, std::string_view name) {
  // The character after the name must be "=", so "--model" is not taken for "--mode" with
  // something attached.
  return argument == name || (argument.starts_with(name) && argument.size() > name.size() && argument[name.size()] == '=');
}

// The value of the option at i, stepping over it when it is the next argument; nothing when it is missing.
std::optional<std::string> ValueOf(const std::vector<std::string>& arguments, std::size_t& i, std::string_view name) {
  // IsOption has matched, so an argument that differs from the name has "=" right after it:
  // "--jobs=4" is cut at 7 and leaves "4". "--jobs=" gives an empty value, not a missing one, and
  // ValidJobs turns it down.
  if (arguments[i] != name) return arguments[i].substr(name.size() + 1);
  if (i + 1 >= arguments.size()) return std::nullopt;
  // i is the caller's loop index; moving it keeps the value from being read again as an option or
  // a document.
  return arguments[++i];
}

// Four digits at most keep stoi from overflowing, and the digit test shuts out signs and blanks.
// "0004" passes as 4, while "0" and "0000" fail the last test.
bool ValidJobs(const std::string& count) {
  return !count.empty() && count.size() <= 4 && count.find_first_not_of("0123456789") == std::string::npos &&
         std::stoi(count) >= 1;
}

// Checks what the options need together, once all are read.
ParsedCommandLine Validate(CliOptions options) {
  // Comes first so that --help and --version work without a document.
  if (options.help || options.version) return {std::move(options), {}};
  if (options.files.empty()) return Fail("no document given");
  if (options.batch) {
    // A batch names its outputs by its policy, so options that direct a single result are refused,
    // and so is "-", which has no file name or folder.
    if (!options.output.empty() || options.toStdout || options.noPictures ||
        std::find(options.files.begin(), options.files.end(), "-") != options.files.end()) {
      return Fail("a batch writes by --replace, --prefix or --to; -o, --stdout and --no-pictures are for one document");
    }
    return {std::move(options), {}};
  }
  // From here on there is exactly one document, and the message names the first operand too many.
  if (options.files.size() > 1) return Fail("one document at a time: " + options.files[1] + " is one too many");
  if (options.files.front() == "-") {
    // The filter: standard input to standard output.
    if (!options.output.empty() || options.noPictures) return Fail("- reads standard input and writes standard output");
    // Set here so that the filter looks the same as --stdout to whoever reads the options. Giving
    // --stdout along with "-" is therefore accepted.
    options.toStdout = true;
    return {std::move(options), {}};
  }
  // Together with the next line this leaves exactly one destination: a file or standard output.
  if (options.output.empty() && !options.toStdout) return Fail("say where the result goes: -o OUT or --stdout");
  if (!options.output.empty() && options.toStdout) return Fail("-o and --stdout exclude each other");
  return {std::move(options), {}};
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CliOptions options;
  bool operandsOnly = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // This reference stays on the option itself when i moves to its value, so later messages still
    // name the option.
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    // After "--" everything is a document, even a name that begins with a dash. A lone "-" is
    // standard input, and the empty test must come before front(), which needs at least one
    // character.
    if (operandsOnly || argument == "-" || argument.empty() || argument.front() != '-') {
      options.files.push_back(argument);
    } else if (argument == "--") {
      operandsOnly = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--stdout") {
      options.toStdout = true;
    } else if (argument == "--utf8") {
      options.utf8 = true;
    } else if (argument == "--json") {
      options.json = true;
    } else if (IsOption(argument, "--jobs")) {
      const std::optional<std::string> count = ValueOf(arguments, i, "--jobs");
      if (!count) return Fail("--jobs needs a number of files to work on at once");
      if (!ValidJobs(*count)) return Fail("--jobs takes a whole number from 1 to 9999, not '" + *count + "'");
      options.jobs = static_cast<std::size_t>(std::stoi(*count));
    } else if (argument == "--no-pictures") {
      options.noPictures = true;
    } else if (argument == "--replace" || argument == "--prefix" || argument == "--to") {
      // Any second batch option is refused, even the same one again, because one policy is stored.
      if (options.batch) return Fail("choose one of --replace, --prefix and --to");
      if (argument == "--to") {
        // An empty folder name is treated like a missing one.
        if (!hasValue || arguments[i + 1].empty()) return Fail("--to needs a folder");
        options.saveFolder = arguments[++i];
      }
      options.batch = argument == "--replace" ? BatchSavePolicy::ReplaceOldFile
                      : argument == "--prefix" ? BatchSavePolicy::PrefixNames
                                               : BatchSavePolicy::SaveToFolder;
    } else if (argument == "-o" || argument == "--output") {
      if (!hasValue) return Fail(argument + " needs a file name");
      // An empty output means that -o was not given, which is how a second -o is noticed.
      if (!options.output.empty()) return Fail("give -o once: the result goes to one file");
      options.output = arguments[++i];
      // For the same reason an empty name must be refused here, or Validate would see no -o at
      // all.
      if (options.output.empty()) return Fail(argument + " needs a file name");
    } else if (IsOption(argument, "--mode")) {
      const std::optional<std::string> name = ValueOf(arguments, i, "--mode");
      if (!name) return Fail("--mode needs maximum, approximate or cleaning");
      const std::optional<FormattingMode> mode = ModeNamed(*name);
      if (!mode) return Fail("unknown mode '" + *name + "': use maximum, approximate or cleaning");
      // A repeated --mode is allowed, and the last one counts.
      options.mode = *mode;
    } else {
      // Parsing stops at the first error, so an unknown option is reported even when --help stands
      // beside it.
      return Fail("unknown option " + argument);
    }
  }
  return Validate(std::move(options));
}

// The text is fixed and not built from the parser's names, so a new option, mode or default has to
// be entered here by hand.
std::string UsageText() {
  return "Usage: velldoc-cli [--mode maximum|approximate|cleaning] [--utf8] FILE -o OUT [--no-pictures]\n"
         "       velldoc-cli [--mode ...] [--utf8] FILE --stdout\n"
         "       velldoc-cli [--mode ...] [--utf8] -\n"
         "       velldoc-cli [--mode ...] [--utf8] (--replace | --prefix | --to DIR) FILE...\n"
         "Shrinks the HTML that Microsoft Word writes when a document is saved as a web page.\n"
         "\n"
         "  --mode MODE   maximum: closest to the original; approximate (the default): the\n"
         "                paragraph style and alignment; cleaning: the smallest result\n"
         "  -o OUT        write the optimized document to OUT, its pictures into the folder\n"
         "                beside it that is named after OUT up to its first \".\"\n"
         "  --no-pictures with -o: write the document alone, its references unchanged\n"
         "  --stdout      write the optimized document to standard output; the counts go to\n"
         "                standard error\n"
         "  -             as FILE: read the document from standard input and write it to\n"
         "                standard output (a filter); pictures are neither read nor copied\n"
         "  --utf8        write the result in UTF-8, whatever the charset it came in\n"
         "  --replace     a batch: replace each document by its optimized form\n"
         "  --prefix      a batch: write each beside its source, with \"opt-\" before its name\n"
         "  --to DIR      a batch: write each into DIR, its pictures into DIR/NAME\n"
         "  --jobs N      a batch: work on N files at once (default: one per core)\n"
         "  --json        print the counts as one JSON object per file\n"
         "  --help        show this text\n"
         "  --version     show the version\n"
         "\n"
         "The documents of one batch come from one folder. Exit status: 0 when every document\n"
         "was written, 1 when any was refused or could not be read or written, 2 for a wrong call.\n";
}

}  // namespace velldoc::cli
