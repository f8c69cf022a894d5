// The documents of a session: what is open, and the three commands on it (open, optimize, save with
// pictures), each returning what it did. The window and the command line present the results; nothing here
// shows a text or touches a control.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "application_state.hpp"
#include "document_results.hpp"

namespace velldoc {

// How far a batch has come, after each of its files, in list order.
struct BatchProgress {
  std::size_t done = 0;
  std::size_t total = 0;
  std::size_t written = 0;
  ProcessingCounters totals;  // of the files done so far
};

struct RunRequest {
  FormattingMode mode = FormattingMode::ApproximateCorrespondence;
  BatchSavePolicy policy = BatchSavePolicy::ReplaceOldFile;
  bool utf8 = false;     // write each document of a batch in UTF-8
  std::size_t jobs = 1;  // files of a batch worked on side by side; the results are those of one at a time
  std::function<void(int)> progress;  // positions 0 to 25 of the single document, or of a batch run alone
  // Asked once before a batch replaces its files, with their number: false declines the run. Empty: go on.
  std::function<bool(std::size_t files)> confirmReplace;
  // Where a file of a batch under SaveEachSeparately goes; nothing skips it. Empty: every file is skipped.
  std::function<std::optional<std::filesystem::path>(const std::filesystem::path& name)> chooseTarget;
  // Told of each file of a batch when it is finished, in list order.
  std::function<void(const FileResult& file, const BatchProgress& progress)> fileDone;
};

class Documents {
 public:
  ApplicationState& State() { return state_; }
  const ApplicationState& State() const { return state_; }

  // One chosen file is loaded and checked; several are listed for a batch. Nothing chosen, or a single file
  // that is refused (unreadable, UTF-16, no web page), leaves what was open as it was.
  OpenResult Open(const std::vector<std::filesystem::path>& chosen);
  // Opens a document given as its bytes (standard input), with the same reading and checks as a file; its
  // references are resolved against nothing, and it is meant to be written as text, not saved with pictures.
  OpenResult OpenText(std::string bytes);
  // Lists files of one folder for a batch, as opening several does.
  void List(const std::vector<std::filesystem::path>& paths);
  // Whether there is something to run: a single document, or a listed batch.
  bool CanRun() const { return canRun_; }

  // Optimizes the single document in memory, or loads, optimizes and writes every listed file (each once) by
  // the policy. A batch file that cannot be read, fails the checks of a document opened alone, or would be
  // written over another file of the batch, is not written; each result says why.
  RunResult Run(const RunRequest& request);

  // Whether an optimized document waits to be saved: from a single run until the next open.
  bool CanSave() const { return state_.optimizedDocument; }
  // Saves the optimized document at target, with its pictures beside it, in UTF-8 when utf8 says so (a
  // charset that cannot be converted writes nothing: UnknownCharset). Before a single run has optimized a
  // document, nothing is written (NothingOptimized).
  SaveResult Save(const std::filesystem::path& target, bool utf8 = false);

 private:
  OpenResult OpenLoaded(struct LoadedDocument loaded, const std::filesystem::path& file);
  RunResult RunSingle(const RunRequest& request);
  RunResult RunBatch(const RunRequest& request);
  void FinishBatchFile(struct BatchFileWork& work, const RunRequest& request, RunResult& run,
                       BatchProgress& progress);

  ApplicationState state_;
  bool canRun_ = false;
};

}  // namespace velldoc
