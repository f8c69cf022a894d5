// One file of a batch: loaded, optimized and written by its policy, apart from the window, so that files
// can be worked on side by side.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "document_results.hpp"
#include "optimizer.hpp"

namespace velldoc {

struct BatchFileWork {
  // What the file needs.
  std::filesystem::path name;
  std::filesystem::path sourceFolder;
  std::filesystem::path saveFolder;  // may be empty: the source folder is then used, and reported back
  BatchSavePolicy policy = BatchSavePolicy::ReplaceOldFile;
  FormattingMode mode = FormattingMode::ApproximateCorrespondence;
  bool utf8 = false;  // written in UTF-8
  std::function<void(int)> progress;  // may be empty
  // Set before the run: why the file is neither read nor written (a clash in the batch).
  FileProblem refusal = FileProblem::None;
  std::string refusalDetail;

  // What came of it.
  FileResult result;
  std::string text;           // the optimized text (the loaded one when not optimized)
  std::filesystem::path usedSaveFolder;  // the save folder after the file, empty when none was needed
  bool needsSaveDialog = false;          // written by the window's save dialog, not here
};

// Loads, optimizes and writes work.name. A file that cannot be read, is UTF-16, has no html end tag near its
// end or no body start tag, or whose picture folder is a link, is not written; nor is one with a refusal.
// Running out of memory is a problem of that file. Each problem is named once. Touches no window and no
// shared state.
void ProcessBatchFile(BatchFileWork& work);

// Where work's policy writes it (not for SaveEachSeparately): over itself, beside itself as "opt-" + name, or
// into the save folder (the source folder when that is empty).
std::filesystem::path BatchTargetOf(const BatchFileWork& work);

// Runs every work, jobs at a time, and calls done(i) for each index in order once work i is finished.
void ProcessBatchFiles(std::vector<BatchFileWork>& works, std::size_t jobs, const std::function<void(std::size_t)>& done);

}  // namespace velldoc
