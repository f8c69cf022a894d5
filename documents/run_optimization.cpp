// The optimize command: one document in memory, or a batch written file by file.
#include "document_commands.hpp"
#include "labels.hpp"
#include "optimize_document.hpp"

namespace velldoc {

namespace fs = std::filesystem;

namespace {

// Runs the optimize command and shows its figures in the window. One entry point zeroes the shared
// counters, then picks the single document or the batch by a flag in the shared state. The single
// path rewrites the document in memory and publishes its counters to that state before any label
// reads them; the batch totals are read from the same counters.
std::string Number(std::int64_t value) { return std::to_string(value); }

}  // namespace

RunOutcome DocumentCommands::RunOptimization(std::size_t jobs) {
  state_.counters = {};
  window_.SetEnabled(Control::OptimizeButton, false);
  return state_.singleDocumentMode ? RunSingle() : RunBatch(jobs);
}

RunOutcome DocumentCommands::RunSingle() {
  RunOutcome run;
  ShowState(UiText::SingleRunState);
  OptimizeContext context;
  context.mode = window_.CheckedMode();
  context.progress = [this](int position) { window_.SetProgress(position); };
  context.noBodyMessage = std::string(Text(UiText::NoBodyMessage));
  // Being called at all is what marks the run as having no body, so this lambda must stay set
  // before OptimizeDocument runs.
  context.showMessage = [this, &run](std::string_view message) {
    run.noBody = true;
    window_.ShowMessage(message);
  };
  // Taken before the call below, which changes currentDocument in place; afterwards the old length
  // is gone.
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
  // Cleared once the run is done, so the next RunOptimization takes the batch branch unless the
  // flag is set again.
  state_.singleDocumentMode = false;
  // Saving is enabled only for a result with a body and at least one byte.
  state_.optimizedDocument = !run.noBody && !state_.currentDocument.empty();
  window_.SetEnabled(Control::SaveCommand, state_.optimizedDocument);
  ShowState(UiText::FinishedState);
  run.files.push_back({{}, counters, std::nullopt, {}});
  return run;
}

// Expects state_.counters to hold the sums already; done is only displayed.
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
