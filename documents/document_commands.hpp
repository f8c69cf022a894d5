// The three document commands of the window: open, optimize (one document or a batch), save with pictures.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "application_state.hpp"
#include "document_window.hpp"
#include "picture_files.hpp"

namespace velldoc {

struct OpenOutcome {
  enum class Kind { Cancelled, Rejected, Single, Batch };
  Kind kind = Kind::Cancelled;
  bool notWord = false;    // a single document without "Microsoft Word": opened with a warning
  std::string loadError;   // why a single document could not be read
};

struct RunOutcome {
  std::vector<BatchFileOutcome> files;  // one per file of a batch, or the single document
  bool noBody = false;                  // the single document had no body start tag
  bool declined = false;                // the batch would have replaced its files, and the user said no
};

class DocumentCommands {
 public:
  DocumentCommands(ApplicationState& state, DocumentWindow& window) : state_(state), window_(window) {}

  // Shows the open dialog: one file is loaded, checked and previewed; several are listed for a batch.
  OpenOutcome OpenDocuments();

  // Optimizes the single document in memory, or loads, optimizes and writes every listed file by the checked
  // batch save policy. A batch file that cannot be read, or has no body start tag, is not written; the window
  // is told which files those were. jobs > 1 spreads the files of a batch over that many threads (but for
  // the policy that asks for every file's name); the window still hears of them one by one, in list order,
  // and every result is that of the serial run.
  RunOutcome RunOptimization(std::size_t jobs = 1);

  // Shows the save dialog and saves the current document there with its pictures; nothing when cancelled,
  // and nothing, without a dialog, before a single run has optimized a document.
  std::optional<SaveOutcome> SaveDocument();

  // Lists files of one folder for a batch, as opening several files does.
  void ListDocuments(const std::vector<std::filesystem::path>& paths);

 private:
  std::string_view Text(UiText entry) const { return velldoc::Text(window_.Language(), entry); }
  void ShowState(UiText state);
  void ResetResultLabels();
  OpenOutcome OpenSingle(const std::filesystem::path& path);
  RunOutcome RunSingle();
  RunOutcome RunBatch(std::size_t jobs);
  void ApplyBatchFile(struct BatchFileWork& work, std::size_t done, std::size_t total, RunOutcome& run,
                      std::string& notWritten);
  void SaveSeparately(struct BatchFileWork& work);
  std::string ReplaceQuestion(std::size_t count) const;
  void ShowBatchTotals(std::size_t done);

  ApplicationState& state_;
  DocumentWindow& window_;
};

}  // namespace velldoc
