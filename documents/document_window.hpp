// What the document commands need of a window: its controls by name, its dialogs and message boxes, the
// checked options and the interface language. The desktop window and the command line implement it.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "optimizer_types.hpp"
#include "ui_texts.hpp"

namespace velldoc {

enum class Control {
  FileNameLabel,
  SizeBeforeLabel,
  TagCountLabel,
  SizeAfterLabel,
  RemovedTagsLabel,
  RemovedBytesLabel,
  ChosenCountLabel,
  OptimizedCountLabel,
  FolderPathLabel,
  StatePanel,
  PreviewBox,
  FileList,
  BatchPanel,
  OptimizeButton,
  SaveCommand,  // File, Save: enabled only while there is an optimized document to save
};

// One file of a batch, as the run left it.
struct BatchFileOutcome {
  std::filesystem::path name;
  ProcessingCounters counters;           // this file alone
  std::optional<std::filesystem::path> written;  // where it went; empty when it was not written
  std::string problem;                   // why it was not written, or what went wrong with its pictures
};

class DocumentWindow {
 public:
  virtual ~DocumentWindow() = default;

  // Texts are UTF-8.
  virtual void SetText(Control control, std::string_view text) = 0;
  virtual void SetVisible(Control control, bool visible) = 0;
  virtual void SetEnabled(Control control, bool enabled) = 0;
  // The start of a document, as windows-1251 bytes.
  virtual void SetPreview(std::string_view windows1251) = 0;
  virtual void SetProgress(int position) = 0;
  virtual void SetFileList(const std::vector<std::filesystem::path>& names) = 0;

  // The open dialog, several files at once, all from one folder; empty when cancelled.
  virtual std::vector<std::filesystem::path> ChooseFilesToOpen() = 0;
  // The save dialog, which asks before an existing file is replaced; nothing when cancelled.
  virtual std::optional<std::filesystem::path> ChooseFileToSave() = 0;
  // A message box with one OK button; the text is UTF-8.
  virtual void ShowMessage(std::string_view text) = 0;

  virtual FormattingMode CheckedMode() const = 0;
  virtual BatchSavePolicy CheckedPolicy() const = 0;
  virtual InterfaceLanguage Language() const = 0;

  // Told after every file of a batch; done counts the files so far.
  // Asked once before a batch replaces its files, with the question to show: true to go on. A window asks
  // with No as the default; the command line was told so by its call.
  virtual bool ConfirmReplace(std::string_view question) {
    (void)question;
    return true;
  }
  virtual void BatchFileDone(const BatchFileOutcome& outcome, std::size_t done, std::size_t total) {
    (void)outcome, (void)done, (void)total;
  }
};

}  // namespace velldoc
