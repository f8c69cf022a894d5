// The batch form of the optimize command.
#include "batch_files.hpp"
#include "document_commands.hpp"
#include "labels.hpp"
#include "picture_tag.hpp"

#include <chrono>
#include <set>

#include "file_io.hpp"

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
    work.refusal = "its target " + NameText(target.filename()) + " is a document of this batch, which is not "
                   "written over";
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

RunOutcome DocumentCommands::RunBatch(std::size_t jobs) {
  RunOutcome run;
  const BatchSavePolicy policy = window_.CheckedPolicy();
  const std::vector<fs::path> names = EachOnce(state_.fileList);
  if (policy == BatchSavePolicy::ReplaceOldFile && !names.empty() && !window_.ConfirmReplace(ReplaceQuestion(names.size()))) {
    // Declined: nothing is touched, and the batch can still be run under another policy.
    window_.SetEnabled(Control::OptimizeButton, true);
    run.declined = true;
    return run;
  }
  ShowState(UiText::SingleRunState);
  // The save dialog of every file needs the window, one file at a time; files that share a picture folder
  // ("a.htm" and "a.b.htm") must copy into it in list order.
  if (policy == BatchSavePolicy::SaveEachSeparately ||
      (policy == BatchSavePolicy::SaveToFolder && SharePictureFolders(state_.fileList))) {
    jobs = 1;
  }
  std::vector<BatchFileWork> works(names.size());
  for (std::size_t i = 0; i < works.size(); ++i) {
    BatchFileWork& work = works[i];
    work.name = names[i];
    work.sourceFolder = state_.sourceFolder;
    work.saveFolder = state_.saveFolder;
    work.policy = policy;
    work.mode = window_.CheckedMode();
    if (jobs <= 1) work.progress = [this](int position) { window_.SetProgress(position); };
  }
  RefuseTargetsThatAreSources(works);
  RemoveStaleTemporaries(works);
  std::string notWritten;
  ProcessBatchFiles(works, jobs,
                    [&](std::size_t i) { ApplyBatchFile(works[i], i + 1, works.size(), run, notWritten); });
  ShowState(UiText::FinishedState);
  if (!notWritten.empty()) window_.ShowMessage(std::string(Text(UiText::NotWrittenMessage)) + notWritten);
  return run;
}

// What the window shows of one finished file, in the order the serial run shows it.
void DocumentCommands::ApplyBatchFile(BatchFileWork& work, std::size_t done, std::size_t total, RunOutcome& run,
                                      std::string& notWritten) {
  window_.SetText(Control::FileNameLabel, Text(UiText::FileNameCaption));
  ShowState(UiText::BatchRunState);
  if (work.noBody) window_.ShowMessage(Text(UiText::NoBodyMessage));
  state_.currentDocument = std::move(work.text);
  if (!work.usedSaveFolder.empty()) state_.saveFolder = work.usedSaveFolder;
  if (work.needsSaveDialog) SaveSeparately(work);
  state_.counters.tagCount += work.outcome.counters.tagCount;
  state_.counters.keptTagCount += work.outcome.counters.keptTagCount;
  state_.counters.sizeBefore += work.outcome.counters.sizeBefore;
  state_.counters.sizeAfter += work.outcome.counters.sizeAfter;
  ShowBatchTotals(done);
  if (!work.outcome.written && !work.outcome.problem.empty()) {
    notWritten += "\r\n" + NameText(work.name) + ": " + work.outcome.problem;
  }
  window_.BatchFileDone(work.outcome, done, total);
  run.files.push_back(std::move(work.outcome));
}

std::string DocumentCommands::ReplaceQuestion(std::size_t count) const {
  std::string question(Text(UiText::ReplaceQuestion));
  const std::size_t at = question.find("%1");
  if (at != std::string::npos) question.replace(at, 2, std::to_string(count));
  return question;
}

void DocumentCommands::SaveSeparately(BatchFileWork& work) {
  const std::optional<fs::path> chosen = window_.ChooseFileToSave();
  if (!chosen) return;
  const SaveOutcome saved = SaveWithPictures(state_.currentDocument, *chosen, state_.sourceFolder);
  if (saved.written) work.outcome.written = *chosen;
  std::string& problems = work.outcome.problem;
  if (!saved.error.empty()) problems = saved.error;
  for (const std::string& problem : saved.problems) AddProblem(problems, problem);
}

}  // namespace velldoc
