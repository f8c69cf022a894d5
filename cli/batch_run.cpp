// velldoc-cli on a batch: the documents of one folder, written by --replace, --prefix or --to.
#include "batch_run.hpp"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "cli_report.hpp"
#include "documents.hpp"
#include "folder_ops.hpp"
#include "path_text.hpp"
#include "result_texts.hpp"
#include "terminal.hpp"

namespace velldoc::cli {

namespace {

namespace fs = std::filesystem;

// Runs a list of documents from one folder through Documents and reports on each, then on the
// whole. RunBatch checks the arguments, prepares the target folder, fills a RunRequest and calls
// Run; ReportFiles then turns each FileResult into a FileReport, prints it and counts the outcome.
// Results go to out, while notes, warnings, errors and progress go to err, so out can be piped.
// The exit status comes from the same tally that the totals line prints.
constexpr InterfaceLanguage kLanguage = InterfaceLanguage::English;

// The folder that all files share, or nothing.
std::optional<fs::path> CommonFolder(const std::vector<fs::path>& files) {
  // files must not be empty; RunBatch checks that before it calls.
  const fs::path folder = fs::absolute(files.front()).parent_path();
  for (const fs::path& file : files) {
    if (fs::absolute(file).parent_path() != folder) return std::nullopt;
  }
  return folder;
}

// The files of the batch; a folder among them ("--replace dir/*" meets the picture folders) is left out with
// a note.
std::vector<fs::path> DocumentsAmong(const std::vector<std::string>& arguments, std::ostream& err) {
  std::vector<fs::path> files;
  for (const std::string& argument : arguments) {
    const fs::path path = PathFromUtf8(argument);
    std::error_code error;
    // The error_code form does not throw. A path that is missing or cannot be examined counts as
    // no folder and stays in the list.
    if (fs::is_directory(path, error)) {
      err << "velldoc-cli: note: " << argument << " is a folder, and is left out of the batch\n";
      continue;
    }
    files.push_back(path);
  }
  return files;
}

FileReport ReportOf(const FileResult& result, const fs::path& folder) {
  FileReport report;
  report.file = NameText(folder / result.name);
  report.counters = result.counters;
  report.sourceBytes = result.problem == FileProblem::Unreadable ? -1 : FileSize(folder / result.name);
  if (result.written) report.bytesWritten = FileSize(*result.written);
  // A report has an error exactly when nothing was written; ReportFiles relies on this to choose
  // what it prints.
  if (!result.written) report.error = ProblemText(kLanguage, result.problem, result.detail);
  report.warnings = PictureProblemLines(kLanguage, result.pictures);
  report.replaced = result.replaced;
  // Appended after the picture warnings, so both kinds pass through the same list to the terminal
  // and to JSON.
  if (result.replaced > 0) report.warnings.push_back(ReplacedWarning(result.replaced));
  return report;
}

// ReportFiles adds each file to exactly one of the three, so their sum is the number of files in
// the run.
struct Tally {
  std::size_t written = 0;
  std::size_t refused = 0;
  std::size_t failed = 0;
};

std::string TotalsLine(std::size_t files, const Tally& tally, const ProcessingCounters& totals, bool json) {
  // The fields are numbers and fixed names, so nothing needs JsonString here. The "totals" key
  // sets this line apart from the per-file lines, which begin with "file".
  if (json) {
    return "{\"totals\":true,\"files\":" + std::to_string(files) + ",\"written\":" + std::to_string(tally.written) +
           ",\"refused\":" + std::to_string(tally.refused) + ",\"failed\":" + std::to_string(tally.failed) +
           ",\"tags\":" + std::to_string(totals.tagCount) + ",\"kept_tags\":" + std::to_string(totals.keptTagTally) +
           ",\"removed_tags\":" + std::to_string(totals.RemovedTags()) +
           ",\"size_before\":" + std::to_string(totals.sizeBefore) +
           ",\"size_after\":" + std::to_string(totals.sizeAfter) +
           ",\"removed_bytes\":" + std::to_string(totals.RemovedBytes()) + "}";
  }
  // These sizes are the sums kept in the counters, whereas HumanLine prefers sizes on disk, so the
  // per-file lines need not add up to them.
  return "total: " + std::to_string(tally.written) + " of " + std::to_string(files) + " files written, " +
         std::to_string(tally.refused) + " refused, " + std::to_string(tally.failed) + " failed; " +
         std::to_string(totals.tagCount) + " tags, " + std::to_string(totals.RemovedTags()) + " removed; " +
         std::to_string(totals.sizeBefore) + " -> " + std::to_string(totals.sizeAfter) + " bytes, " +
         std::to_string(totals.RemovedBytes()) + " removed";
}

// On a terminal, the line that shows how far the batch has come.
void ShowProgress(const FileResult& file, const BatchProgress& progress, std::ostream& err) {
  // The carriage return and the erase sequence clear the previous text, so a shorter line leaves
  // no remains of a longer one.
  err << "\r\x1b[K[" << progress.done << "/" << progress.total << "] " << NameText(file.name) << "  "
      << progress.totals.tagCount << " tags, " << progress.totals.RemovedTags() << " removed; "
      << progress.totals.sizeBefore << " -> " << progress.totals.sizeAfter << " bytes";
  // The line break comes with the last file alone, so that the reports start on a line of their
  // own.
  if (progress.done == progress.total) err << "\n";
  err.flush();
}

// Prints what became of each file: a refused or unreadable file as such, with its reason, never as counts.
Tally ReportFiles(const RunResult& run, const fs::path& folder, bool json, std::ostream& out, std::ostream& err) {
  Tally tally;
  for (const FileResult& file : run.files) {
    const FileReport report = ReportOf(file, folder);
    // written is tested first, then Refused(); whatever is neither counts as failed.
    if (file.written) {
      ++tally.written;
    } else if (file.Refused()) {
      ++tally.refused;
    } else {
      ++tally.failed;
    }
    // Warnings go to err in JSON mode too, although the JSON line repeats them.
    for (const std::string& warning : report.warnings) {
      err << "velldoc-cli: warning: " << report.file << ": " << warning << "\n";
    }
    if (!report.error.empty()) {
      err << "velldoc-cli: " << report.file << ": " << (file.Refused() ? "refused: " : "not written: ")
          << report.error << "\n";
    }
    // In JSON mode each file gets a line, with its reason under "error" if it was not written. The
    // plain form leaves such files to the message on err.
    if (json) {
      out << JsonLine(report) << "\n";
    } else if (report.error.empty()) {
      out << HumanLine(report) << "\n";
    }
  }
  return tally;
}

}  // namespace

// options.batch must be set, as it is read without a check; ParseCommandLine sets it for
// --replace, --prefix and --to.
int RunBatch(const CliOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<fs::path> files = DocumentsAmong(options.files, err);
  // The parser demands at least one operand, so the list is empty here when all of them were
  // folders.
  if (files.empty()) {
    err << "velldoc-cli: no document left to work on\n";
    return 1;
  }
  const std::optional<fs::path> folder = CommonFolder(files);
  if (!folder) {
    err << "velldoc-cli: the documents of one batch must come from one folder, as in the open dialog\n";
    return 2;
  }
  Documents documents;
  if (*options.batch == BatchSavePolicy::SaveToFolder) {
    documents.State().saveFolder = fs::absolute(PathFromUtf8(options.saveFolder));
    // The folder is made before the run, so a bad target ends the call with status 1 before any
    // document is processed.
    const platform::FileResult created = platform::CreateFolders(documents.State().saveFolder);
    if (!created.ok) {
      err << "velldoc-cli: " << created.error << "\n";
      return 1;
    }
  }
  // CommonFolder has found every file in this folder, so joining it with the bare name makes
  // relative arguments absolute without changing which file is meant.
  for (fs::path& file : files) file = *folder / file.filename();
  documents.List(files);
  RunRequest request;
  request.mode = options.mode;
  request.policy = *options.batch;
  request.utf8 = options.utf8;
  // hardware_concurrency may return 0 when the count is unknown, so one job is the minimum.
  request.jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
  // Without a terminal no callback is set, which keeps control sequences out of a redirected log.
  if (platform::StandardErrorIsTerminal()) {
    request.fileDone = [&err](const FileResult& file, const BatchProgress& progress) {
      ShowProgress(file, progress, err);
    };
  }
  const RunResult run = documents.Run(request);
  const Tally tally = ReportFiles(run, *folder, options.json, out, err);
  out << TotalsLine(run.files.size(), tally, run.totals, options.json) << "\n";
  // One refused or failed file is enough for status 1, even if all the others were written.
  return tally.written == run.files.size() ? 0 : 1;
}

}  // namespace velldoc::cli
