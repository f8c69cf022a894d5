// The batch form of the optimize command.
#include "batch_files.hpp"
#include "documents.hpp"
#include "path_text.hpp"
#include "picture_files.hpp"
#include "optimizer.hpp"

#include <chrono>
#include <set>

#include "folder_ops.hpp"

namespace velldoc {

namespace fs = std::filesystem;

namespace {

bool SharePictureFolders(const std::vector<fs::path>& names) {
  std::set<std::string> folders;
  for (const fs::path& name : names) {
    if (!folders.insert(PictureFolderName(NameText(name))).second) return true;
  }
  return false;
}

// The names of the list, each once: a file named twice is optimized once.
std::vector<fs::path> EachOnce(const std::vector<fs::path>& names) {
  std::vector<fs::path> once;
  std::set<fs::path> seen;
  for (const fs::path& name : names) {
    if (seen.insert(name).second) once.push_back(name);
  }
  return once;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return a == b || fs::equivalent(a, b, error);
}

// A target that is another file of the same batch ("opt-a.htm" beside "a.htm" under PrefixNames) would be
// written over before, or after, it is read; such a file is refused, and its target left alone.
void RefuseTargetsThatAreSources(std::vector<BatchFileWork>& works) {
  std::set<fs::path> sources;
  for (const BatchFileWork& work : works) sources.insert(work.name);
  for (BatchFileWork& work : works) {
    if (work.policy == BatchSavePolicy::SaveEachSeparately) continue;
    const fs::path target = BatchTargetOf(work);
    if (target.filename() == work.name || !sources.contains(target.filename())) continue;
    if (!SameFolder(target.parent_path(), work.sourceFolder)) continue;
    work.refusal = FileProblem::TargetIsSource;
    work.refusalDetail = NameText(target.filename());
  }
}

// A batch killed halfway leaves the temporary files of its writes behind; the next batch into the same
// folder removes those that no run can still be writing: a minute older than this one's start.
void RemoveStaleTemporaries(const std::vector<BatchFileWork>& works) {
  if (works.empty() || works.front().policy == BatchSavePolicy::SaveEachSeparately) return;
  const fs::path folder = BatchTargetOf(works.front()).parent_path();
  platform::RemoveStaleTemporaries(folder, fs::file_time_type::clock::now() - std::chrono::minutes(1));
}

}  // namespace

RunResult Documents::RunBatch(const RunRequest& request) {
  RunResult run;
  run.kind = RunResult::Kind::Batch;
  const std::vector<fs::path> names = EachOnce(state_.fileList);
  if (request.policy == BatchSavePolicy::ReplaceOldFile && !names.empty() && request.confirmReplace &&
      !request.confirmReplace(names.size())) {
    // Declined: nothing is touched, and the batch can still be run under another policy.
    run.kind = RunResult::Kind::Declined;
    return run;
  }
  canRun_ = false;
  std::size_t jobs = request.jobs;
  // The save dialog of every file needs the window, one file at a time; files that share a picture folder
  // ("a.htm" and "a.b.htm") must copy into it in list order.
  if (request.policy == BatchSavePolicy::SaveEachSeparately ||
      (request.policy == BatchSavePolicy::SaveToFolder && SharePictureFolders(names))) {
    jobs = 1;
  }
  std::vector<BatchFileWork> works(names.size());
  for (std::size_t i = 0; i < works.size(); ++i) {
    BatchFileWork& work = works[i];
    work.name = names[i];
    work.sourceFolder = state_.sourceFolder;
    work.saveFolder = state_.saveFolder;
    work.policy = request.policy;
    work.mode = request.mode;
    work.utf8 = request.utf8;
    if (jobs <= 1) work.progress = request.progress;
  }
  RefuseTargetsThatAreSources(works);
  RemoveStaleTemporaries(works);
  BatchProgress progress;
  progress.total = works.size();
  ProcessBatchFiles(works, jobs, [&](std::size_t i) { FinishBatchFile(works[i], request, run, progress); });
  run.totals = state_.counters;
  return run;
}

// What becomes of one finished file, in the order the serial run finishes them.
void Documents::FinishBatchFile(BatchFileWork& work, const RunRequest& request, RunResult& run,
                                BatchProgress& progress) {
  state_.currentDocument = std::move(work.text);
  if (!work.usedSaveFolder.empty()) state_.saveFolder = work.usedSaveFolder;
  if (work.needsSaveDialog) {
    const std::optional<fs::path> chosen = request.chooseTarget ? request.chooseTarget(work.name) : std::nullopt;
    if (chosen) {
      SaveResult saved = SaveWithPictures(state_.currentDocument, *chosen, state_.sourceFolder);
      if (saved.written) work.result.written = *chosen;
      work.result.problem = saved.problem;
      work.result.detail = saved.detail;
      for (PictureProblem& picture : saved.pictures) work.result.pictures.push_back(std::move(picture));
    } else {
      work.result.problem = FileProblem::NotChosen;
    }
  }
  const ProcessingCounters& counters = work.result.counters;
  state_.counters.tagCount += counters.tagCount;
  state_.counters.keptTagTally += counters.keptTagTally;
  state_.counters.sizeBefore += counters.sizeBefore;
  state_.counters.sizeAfter += counters.sizeAfter;
  ++progress.done;
  if (work.result.written) ++progress.written;
  progress.totals = state_.counters;
  if (request.fileDone) request.fileDone(work.result, progress);
  run.files.push_back(std::move(work.result));
}

}  // namespace velldoc
