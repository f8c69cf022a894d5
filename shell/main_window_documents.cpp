// The main window as the document commands see it.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "code_page.hpp"
#include "help_window.hpp"
#include "main_window.hpp"
#include "qt_text.hpp"

namespace velldoc::shell {

namespace fs = std::filesystem;

void MainWindow::showInitialView() {
  labels_.at(Control::FolderPathLabel)->setText(QString::fromStdU16String(state_.saveFolder.u16string()));
  previewBox_->clear();
  previewBox_->hide();
  fileList_->clear();
  fileList_->show();
  batchPanel_->show();
  optimizeButton_->setEnabled(false);
  items_[kSaveItem]->setEnabled(false);
  progressBar_->setValue(0);
}

void MainWindow::showHelpText(const std::string& text) {
  HelpWindow window(this, text);
  dialogs_.RunModal(window);
}

QWidget* MainWindow::Widget(Control control) const {
  switch (control) {
    case Control::PreviewBox: return previewBox_;
    case Control::FileList: return fileList_;
    case Control::BatchPanel: return batchPanel_;
    case Control::OptimizeButton: return optimizeButton_;
    case Control::StatePanel: return statePanel_;
    default: return Label(control);
  }
}

QLabel* MainWindow::Label(Control control) const {
  if (control == Control::StatePanel) return statePanel_;
  const auto found = labels_.find(control);
  return found == labels_.end() ? nullptr : found->second;
}

// The window repaints as the commands report, since a run does not return to the event loop.
void MainWindow::SetText(Control control, std::string_view text) {
  if (QLabel* label = Label(control)) {
    label->setText(Qt8(text));
    label->repaint();
  } else if (control == Control::OptimizeButton) {
    optimizeButton_->setText(Qt8(text));
  }
}

void MainWindow::SetVisible(Control control, bool visible) {
  if (QWidget* widget = Widget(control)) widget->setVisible(visible);
}

void MainWindow::SetEnabled(Control control, bool enabled) {
  if (control == Control::SaveCommand) {
    items_[kSaveItem]->setEnabled(enabled);
  } else if (QWidget* widget = Widget(control)) {
    widget->setEnabled(enabled);
  }
}

bool MainWindow::ConfirmReplace(std::string_view question) { return dialogs_.Confirm(this, Qt8(question)); }

void MainWindow::SetPreview(std::string_view windows1251) {
  previewBox_->setPlainText(Qt8(platform::Utf8FromWindows1251(windows1251)));
}

void MainWindow::SetProgress(int position) {
  progressBar_->setValue(std::clamp(position, 0, 25));
  progressBar_->repaint();
}

void MainWindow::SetFileList(const std::vector<fs::path>& names) {
  fileList_->clear();
  for (const fs::path& name : names) fileList_->addItem(QString::fromStdU16String(name.u16string()));
  fileList_->clearSelection();
}

std::vector<fs::path> MainWindow::ChooseFilesToOpen() {
  std::vector<fs::path> files;
  for (const QString& file : dialogs_.OpenFiles(this)) files.emplace_back(file.toStdU16String());
  return files;
}

std::optional<fs::path> MainWindow::ChooseFileToSave() {
  const std::optional<QString> chosen = dialogs_.SaveFile(this);
  if (!chosen) return std::nullopt;
  return fs::path(chosen->toStdU16String());
}

void MainWindow::ShowMessage(std::string_view text) {
  QString message = Qt8(text);
  message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  dialogs_.Message(nullptr, message);
}

FormattingMode MainWindow::CheckedMode() const {
  if (items_[kMaximumItem]->isChecked()) return FormattingMode::MaximumCorrespondence;
  if (items_[kApproximateItem]->isChecked()) return FormattingMode::ApproximateCorrespondence;
  return FormattingMode::DocumentCleaning;
}

// Looked up in the order of the items; with none of the first three checked, the policy is SaveToFolder.
BatchSavePolicy MainWindow::CheckedPolicy() const {
  if (items_[kReplaceOldFileItem]->isChecked()) return BatchSavePolicy::ReplaceOldFile;
  if (items_[kSaveEachSeparatelyItem]->isChecked()) return BatchSavePolicy::SaveEachSeparately;
  if (items_[kPrefixNamesItem]->isChecked()) return BatchSavePolicy::PrefixNames;
  return BatchSavePolicy::SaveToFolder;
}

InterfaceLanguage MainWindow::Language() const {
  return items_[kEnglishItem]->isChecked() ? InterfaceLanguage::English : InterfaceLanguage::Russian;
}

}  // namespace velldoc::shell
