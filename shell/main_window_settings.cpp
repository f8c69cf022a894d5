// The main window's settings: read once at start-up, written back at once and after every option command.
#include <QAction>
#include <QLabel>

#include "document_file.hpp"
#include "folder_ops.hpp"
#include "labels.hpp"
#include "main_window.hpp"
#include "settings_file.hpp"

namespace velldoc::shell {

namespace fs = std::filesystem;

void MainWindow::loadSettings() {
  std::error_code error;
  std::optional<std::string> text;
  // A folder of that name counts as no file.
  if (fs::exists(settingsPath_, error) && !fs::is_directory(settingsPath_, error)) {
    text = LoadDocumentFile(settingsPath_).text;
  }
  const Settings settings = DecodeSettings(text);
  ApplyLanguage(settings.language);
  items_[kMaximumItem + static_cast<int>(settings.mode)]->setChecked(true);
  showFormat();
  items_[kReplaceOldFileItem + static_cast<int>(settings.policy)]->setChecked(true);
  state_.saveFolder = PathFromUtf8(FolderFromStored(settings.saveFolder));
  saveSettings();
}

void MainWindow::saveSettings() {
  Settings settings;
  settings.language = Language();
  settings.mode = CheckedMode();
  settings.policy = CheckedPolicy();
  settings.saveFolder = StoredFromFolder(NameText(state_.saveFolder));
  // A failed write changes nothing for this run; the choices stay in effect.
  if (settingsPath_.has_parent_path()) platform::CreateFolders(settingsPath_.parent_path());
  StoreDocumentFile(EncodeSettings(settings), settingsPath_);
}

void MainWindow::chooseSaveFolder() {
  const std::optional<QString> chosen = dialogs_.ChooseFolder(this);
  if (chosen) state_.saveFolder = fs::path(chosen->toStdU16String());
  labels_.at(Control::FolderPathLabel)->setText(QString::fromStdU16String(state_.saveFolder.u16string()));
  saveSettings();
}

}  // namespace velldoc::shell
