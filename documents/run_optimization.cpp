// The optimize command: one document in memory, or a batch written file by file.
#include "code_page.hpp"
#include "document_checks.hpp"
#include "document_commands.hpp"
#include "document_file.hpp"
#include "labels.hpp"
#include "head_rebuild.hpp"
#include "optimize_document.hpp"

namespace velldoc {

namespace fs = std::filesystem;

namespace {

std::string Number(std::int64_t value) { return std::to_string(value); }

}  // namespace

RunOutcome DocumentCommands::RunOptimization() {
  state_.counters = {};
  window_.SetEnabled(Control::OptimizeButton, false);
  return state_.singleDocumentMode ? RunSingle() : RunBatch();
}

RunOutcome DocumentCommands::RunSingle() {
  RunOutcome run;
  ShowState(UiText::SingleRunState);
  OptimizeContext context;
  context.mode = window_.CheckedMode();
  context.progress = [this](int position) { window_.SetProgress(position); };
  context.noBodyMessage = std::string(Text(UiText::NoBodyMessage));
  context.showMessage = [this, &run](std::string_view message) {
    run.noBody = true;
    window_.ShowMessage(message);
  };
  context.counters.sizeBefore = static_cast<std::int64_t>(state_.currentDocument.size());
  OptimizeDocument(state_.currentDocument, "", context);
  context.counters.sizeAfter = static_cast<std::int64_t>(state_.currentDocument.size());
  state_.counters = context.counters;
  const ProcessingCounters& counters = state_.counters;
  window_.SetPreview(PreviewOf(state_.currentDocument));
  window_.SetText(Control::TagCountLabel, std::string(Text(UiText::TagCountCaption)) + Number(counters.tagCount));
  window_.SetText(Control::SizeAfterLabel, std::string(Text(UiText::FileSizeCaption)) + Number(counters.sizeAfter));
  window_.SetText(Control::RemovedTagsLabel,
                  std::string(Text(UiText::RemovedTagsCaption)) + Number(counters.RemovedTags()));
  window_.SetText(Control::RemovedBytesLabel,
                  std::string(Text(UiText::RemovedBytesCaption)) + Number(counters.RemovedBytes()));
  window_.SetProgress(0);
  state_.singleDocumentMode = false;
  ShowState(UiText::FinishedState);
  run.files.push_back({{}, counters, std::nullopt, {}});
  return run;
}

RunOutcome DocumentCommands::RunBatch() {
  RunOutcome run;
  ShowState(UiText::SingleRunState);
  const std::size_t total = state_.fileList.size();
  std::string notWritten;
  for (std::size_t i = 0; i < total; ++i) {
    OptimizeContext context;
    BatchFileOutcome outcome = RunBatchFile(state_.fileList[i], context);
    state_.counters.tagCount += context.counters.tagCount;
    state_.counters.keptTagCount += context.counters.keptTagCount;
    ShowBatchTotals(i + 1);
    if (!outcome.written && !outcome.problem.empty()) {
      notWritten += "\r\n" + NameText(outcome.name) + ": " + outcome.problem;
    }
    window_.BatchFileDone(outcome, i + 1, total);
    run.files.push_back(std::move(outcome));
  }
  ShowState(UiText::FinishedState);
  if (!notWritten.empty()) window_.ShowMessage(std::string(Text(UiText::NotWrittenMessage)) + notWritten);
  return run;
}

void DocumentCommands::PrepareBatchContext(OptimizeContext& context, BatchSavePolicy policy, bool& noBody,
                                           std::vector<std::string>& pictureProblems) {
  context.mode = window_.CheckedMode();
  context.progress = [this](int position) { window_.SetProgress(position); };
  context.noBodyMessage = std::string(Text(UiText::NoBodyMessage));
  context.showMessage = [this, &noBody](std::string_view message) {
    noBody = true;
    window_.ShowMessage(message);
  };
  context.pictures.singleDocumentMode = false;
  context.pictures.policy = policy;
  context.pictures.batchSourceFolder = NameText(state_.sourceFolder);
  context.pictures.saveFolder = NameText(state_.saveFolder);
  context.pictures.copyPicture = [&pictureProblems](const PictureRelocation& copy) {
    CopyRelocatedPicture(copy, pictureProblems);
  };
}

BatchFileOutcome DocumentCommands::RunBatchFile(const fs::path& name, OptimizeContext& context) {
  BatchFileOutcome outcome;
  outcome.name = name;
  const BatchSavePolicy policy = window_.CheckedPolicy();
  LoadedDocument loaded = LoadDocumentFile(state_.sourceFolder / name);
  state_.currentDocument = std::move(loaded.text);
  window_.SetText(Control::FileNameLabel, Text(UiText::FileNameCaption));
  ShowState(UiText::BatchRunState);
  const auto sizeBefore = static_cast<std::int64_t>(state_.currentDocument.size());
  state_.counters.sizeBefore += sizeBefore;
  // The picture folder's name goes into the document's references, which are windows-1251.
  const std::optional<std::string> documentName = platform::ReferenceFromName(name, DeclaresUtf8(state_.currentDocument));
  bool noBody = false;
  std::vector<std::string> pictureProblems;
  PrepareBatchContext(context, policy, noBody, pictureProblems);
  if (!loaded.ok) {
    outcome.problem = loaded.error;
  } else if (IsUtf16(state_.currentDocument)) {
    outcome.problem = "it is in UTF-16 (Unicode), which Velldoc cannot read";
  } else if (policy == BatchSavePolicy::SaveToFolder && !documentName) {
    outcome.problem = "its name cannot be spelled in the windows-1251 references to its pictures";
  } else {
    OptimizeDocument(state_.currentDocument, documentName.value_or(""), context);
    if (noBody) outcome.problem = "it has no body start tag";
  }
  if (!context.pictures.saveFolder.empty()) state_.saveFolder = PathFromUtf8(context.pictures.saveFolder);
  state_.counters.sizeAfter += static_cast<std::int64_t>(state_.currentDocument.size());
  outcome.counters = context.counters;
  outcome.counters.sizeBefore = sizeBefore;
  outcome.counters.sizeAfter = static_cast<std::int64_t>(state_.currentDocument.size());
  if (outcome.problem.empty()) WriteByPolicy(policy, outcome);
  for (const std::string& problem : pictureProblems) outcome.problem += (outcome.problem.empty() ? "" : "; ") + problem;
  return outcome;
}

void DocumentCommands::WriteByPolicy(BatchSavePolicy policy, BatchFileOutcome& outcome) {
  fs::path target;
  switch (policy) {
    case BatchSavePolicy::ReplaceOldFile:
      target = state_.sourceFolder / outcome.name;
      break;
    case BatchSavePolicy::PrefixNames:
      target = state_.sourceFolder / PathFromUtf8("opt-" + NameText(outcome.name));
      break;
    case BatchSavePolicy::SaveToFolder:
      if (state_.saveFolder.empty()) state_.saveFolder = state_.sourceFolder;
      target = state_.saveFolder / outcome.name;
      break;
    case BatchSavePolicy::SaveEachSeparately: {
      const std::optional<fs::path> chosen = window_.ChooseFileToSave();
      if (!chosen) return;
      SaveOutcome saved = SaveWithPictures(state_.currentDocument, *chosen, state_.sourceFolder);
      if (saved.written) outcome.written = *chosen;
      outcome.problem = saved.error;
      for (const std::string& problem : saved.problems) outcome.problem += (outcome.problem.empty() ? "" : "; ") + problem;
      return;
    }
  }
  const platform::FileResult result = StoreDocumentFile(state_.currentDocument, target);
  if (result.ok) {
    outcome.written = target;
  } else {
    outcome.problem = result.error;
  }
}

void DocumentCommands::ShowBatchTotals(std::size_t done) {
  const ProcessingCounters& counters = state_.counters;
  window_.SetText(Control::SizeBeforeLabel, std::string(Text(UiText::TotalSizeCaption)) + Number(counters.sizeBefore));
  window_.SetText(Control::OptimizedCountLabel,
                  std::string(Text(UiText::OptimizedCountCaption)) + std::to_string(done));
  window_.SetProgress(0);
  window_.SetText(Control::TagCountLabel, std::string(Text(UiText::TotalTagsCaption)) + Number(counters.tagCount));
  window_.SetText(Control::RemovedTagsLabel,
                  std::string(Text(UiText::TotalRemovedTagsCaption)) + Number(counters.RemovedTags()));
  window_.SetText(Control::SizeAfterLabel, std::string(Text(UiText::TotalSizeCaption)) + Number(counters.sizeAfter));
  window_.SetText(Control::RemovedBytesLabel,
                  std::string(Text(UiText::RemovedBytesCaption)) + Number(counters.RemovedBytes()));
}

}  // namespace velldoc
