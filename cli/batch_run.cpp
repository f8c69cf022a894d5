// velldoc-cli on a batch.
#include "batch_run.hpp"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "cli_report.hpp"
#include "document_commands.hpp"
#include "folder_ops.hpp"
#include "labels.hpp"
#include "terminal.hpp"
#include "terminal_window.hpp"

namespace velldoc::cli {

namespace {

namespace fs = std::filesystem;

// The folder that all files share, or nothing.
std::optional<fs::path> CommonFolder(const std::vector<fs::path>& files) {
  const fs::path folder = fs::absolute(files.front()).parent_path();
  for (const fs::path& file : files) {
    if (fs::absolute(file).parent_path() != folder) return std::nullopt;
  }
  return folder;
}

FileReport ReportOf(const BatchFileOutcome& outcome, const fs::path& folder) {
  FileReport report;
  report.file = NameText(folder / outcome.name);
  report.counters = outcome.counters;
  if (!outcome.written) {
    report.error = outcome.problem.empty() ? "not written" : outcome.problem;
  } else if (!outcome.problem.empty()) {
    report.warnings.push_back(outcome.problem);
  }
  return report;
}

std::string TotalsLine(std::size_t files, std::size_t written, const ProcessingCounters& totals, bool json) {
  if (json) {
    return "{\"totals\":true,\"files\":" + std::to_string(files) + ",\"written\":" + std::to_string(written) +
           ",\"tags\":" + std::to_string(totals.tagCount) + ",\"kept_tags\":" + std::to_string(totals.keptTagCount) +
           ",\"removed_tags\":" + std::to_string(totals.RemovedTags()) +
           ",\"size_before\":" + std::to_string(totals.sizeBefore) +
           ",\"size_after\":" + std::to_string(totals.sizeAfter) +
           ",\"removed_bytes\":" + std::to_string(totals.RemovedBytes()) + "}";
  }
  return "total: " + std::to_string(written) + " of " + std::to_string(files) + " files written; " +
         std::to_string(totals.tagCount) + " tags, " + std::to_string(totals.RemovedTags()) + " removed; " +
         std::to_string(totals.sizeBefore) + " -> " + std::to_string(totals.sizeAfter) + " bytes, " +
         std::to_string(totals.RemovedBytes()) + " removed";
}

}  // namespace

int RunBatch(const CliOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<fs::path> files;
  for (const std::string& file : options.files) files.push_back(PathFromUtf8(file));
  const std::optional<fs::path> folder = CommonFolder(files);
  if (!folder) {
    err << "velldoc-cli: the documents of one batch must come from one folder, as in the open dialog\n";
    return 2;
  }
  ApplicationState state;
  if (*options.batch == BatchSavePolicy::SaveToFolder) {
    state.saveFolder = fs::absolute(PathFromUtf8(options.saveFolder));
    const platform::FileResult created = platform::CreateFolders(state.saveFolder);
    if (!created.ok) {
      err << "velldoc-cli: " << created.error << "\n";
      return 1;
    }
  }
  for (fs::path& file : files) file = *folder / file.filename();
  TerminalWindow window(options.mode, *options.batch, err, platform::StandardErrorIsTerminal());
  DocumentCommands commands(state, window);
  commands.ListDocuments(files);
  const std::size_t jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
  commands.RunOptimization(jobs);
  std::size_t written = 0;
  // A file named twice is one document of the batch.
  const std::size_t documents = window.Done().size();
  for (const BatchFileOutcome& outcome : window.Done()) {
    const FileReport report = ReportOf(outcome, *folder);
    if (outcome.written) ++written;
    for (const std::string& warning : report.warnings) err << "velldoc-cli: warning: " << report.file << ": " << warning << "\n";
    if (!report.error.empty()) err << "velldoc-cli: " << report.file << ": not written: " << report.error << "\n";
    out << (options.json ? JsonLine(report) : HumanLine(report)) << "\n";
  }
  out << TotalsLine(documents, written, state.counters, options.json) << "\n";
  return written == documents ? 0 : 1;
}

}  // namespace velldoc::cli
