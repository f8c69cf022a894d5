// Opening documents and saving the current one.
#include "document_commands.hpp"

#include "document_checks.hpp"
#include "document_file.hpp"
#include "labels.hpp"

namespace velldoc {

namespace fs = std::filesystem;

// Opens documents into the shared application state and saves the current one, showing each step
// in the window. An open first clears what the last one left, then divides: a single chosen file
// is loaded and checked at once, while several are only listed by name for a batch. Saving takes
// its text from the same state, and only after a run has marked it as optimized.
void DocumentCommands::ShowState(UiText state) {
  window_.SetText(Control::StatePanel, std::string(Text(UiText::StatePrefix)) + std::string(Text(state)));
}

// Puts the bare captions back, which drops the values; later steps append theirs to the same
// captions.
void DocumentCommands::ResetResultLabels() {
  window_.SetText(Control::FileNameLabel, Text(UiText::FileNameCaption));
  window_.SetText(Control::SizeBeforeLabel, Text(UiText::FileSizeCaption));
  window_.SetText(Control::TagCountLabel, Text(UiText::TagCountCaption));
  window_.SetText(Control::SizeAfterLabel, Text(UiText::FileSizeCaption));
  window_.SetText(Control::RemovedBytesLabel, Text(UiText::RemovedBytesCaption));
  window_.SetText(Control::RemovedTagsLabel, Text(UiText::RemovedTagsCaption));
}

OpenOutcome DocumentCommands::OpenDocuments() {
  // Cleared before the files are asked for, so after a cancelled choice SaveDocument has nothing
  // to save either.
  state_.optimizedDocument = false;
  window_.SetEnabled(Control::SaveCommand, false);
  ResetResultLabels();
  ShowState(UiText::ChoosingFilesState);
  state_.fileList.clear();
  window_.SetFileList({});
  window_.SetPreview("");
  const std::vector<fs::path> chosen = window_.ChooseFilesToOpen();
  if (chosen.empty()) {
    window_.ShowMessage(Text(UiText::NothingChosenMessage));
    return {};
  }
  if (chosen.size() == 1) return OpenSingle(chosen.front());
  ListDocuments(chosen);
  return {OpenOutcome::Kind::Batch, false, {}};
}

OpenOutcome DocumentCommands::OpenSingle(const fs::path& path) {
  OpenOutcome outcome;
  window_.SetVisible(Control::FileList, false);
  window_.SetVisible(Control::PreviewBox, true);
  window_.SetVisible(Control::BatchPanel, false);
  state_.singleDocumentMode = true;
  LoadedDocument loaded = LoadDocumentFile(path);
  state_.currentDocument = std::move(loaded.text);
  // A failed load does not return here; its error travels in the outcome while the text goes on to
  // the check below, which an empty text cannot pass.
  outcome.loadError = loaded.error;
  state_.sourceFolder = path.parent_path();
  window_.SetText(Control::FolderPathLabel, FolderText(state_.sourceFolder));
  // The state already holds this text and its folder by now; a rejection returns without bringing
  // back the former document.
  if (!HasClosingHtmlTag(state_.currentDocument)) {
    window_.ShowMessage(Text(UiText::NotHtmlMessage));
    outcome.kind = OpenOutcome::Kind::Rejected;
    return outcome;
  }
  // Only a warning: the document stays open and can be optimized, and notWord tells the caller.
  if (!HasWordMarker(state_.currentDocument)) {
    window_.ShowMessage(Text(UiText::NotWordMessage));
    outcome.notWord = true;
  }
  window_.SetPreview(PreviewOf(state_.currentDocument));
  window_.SetText(Control::FileNameLabel, std::string(Text(UiText::FileNameCaption)) + NameText(path.filename()));
  window_.SetEnabled(Control::OptimizeButton, true);
  // Counts the text as loaded, which can differ from the size on disk once its line ends have been
  // changed.
  window_.SetText(Control::SizeBeforeLabel, std::string(Text(UiText::FileSizeCaption)) +
                                                std::to_string(state_.currentDocument.size()) + " " +
                                                std::string(Text(UiText::BytesUnit)));
  ShowState(UiText::WaitingState);
  outcome.kind = OpenOutcome::Kind::Single;
  return outcome;
}

// Expects at least one path, since the folder is read from the first; OpenDocuments comes here
// only with two or more.
void DocumentCommands::ListDocuments(const std::vector<fs::path>& paths) {
  state_.singleDocumentMode = false;
  state_.optimizedDocument = false;
  window_.SetEnabled(Control::SaveCommand, false);
  window_.SetVisible(Control::FileList, true);
  window_.SetVisible(Control::PreviewBox, false);
  window_.SetVisible(Control::BatchPanel, true);
  state_.sourceFolder = paths.front().parent_path();
  window_.SetText(Control::FolderPathLabel, FolderText(state_.sourceFolder));
  state_.fileList.clear();
  // Only bare names are kept, so every file is later looked for in the first one's folder:
  // docs/a.htm and docs/b.htm become the folder docs with a.htm and b.htm.
  for (const fs::path& path : paths) state_.fileList.push_back(path.filename());
  window_.SetFileList(state_.fileList);
  window_.SetText(Control::ChosenCountLabel,
                  std::string(Text(UiText::ChosenCountCaption)) + std::to_string(state_.fileList.size()));
  window_.SetEnabled(Control::OptimizeButton, true);
  ShowState(UiText::WaitingState);
}

std::optional<SaveOutcome> DocumentCommands::SaveDocument() {
  // Nothing optimized, nothing to save: an empty text never goes over a file the user picked.
  if (!state_.optimizedDocument || state_.currentDocument.empty()) return std::nullopt;
  const std::optional<fs::path> path = window_.ChooseFileToSave();
  // An empty result means that no save was tried; a save that failed returns an outcome with
  // written false.
  if (!path) return std::nullopt;
  // The source folder goes along because the document's picture references are resolved against
  // it, not against the folder being saved to.
  SaveOutcome outcome = SaveWithPictures(state_.currentDocument, *path, state_.sourceFolder);
  window_.SetText(Control::FolderPathLabel, FolderText(path->parent_path()));
  if (!outcome.written) {
    window_.ShowMessage(std::string(Text(UiText::SaveFailedMessage)) + "\r\n" + outcome.error);
  }
  return outcome;
}

}  // namespace velldoc
