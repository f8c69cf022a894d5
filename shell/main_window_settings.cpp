// The main window's settings: read once at start-up, written back at once and after every option command.
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>

#include "document_file.hpp"
#include "folder_ops.hpp"
#include "path_text.hpp"
#include "file_io.hpp"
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
  items_[kMaximumItem + static_cast<int>(settings.mode)]->setChecked(true);
  items_[kReplaceOldFileItem + static_cast<int>(settings.policy)]->setChecked(true);
  documents_.State().saveFolder = PathFromUtf8(FolderFromStored(settings.saveFolder));
  ApplyLanguage(settings.language);
  saveSettings();
}

void MainWindow::saveSettings() {
  Settings settings;
  settings.language = Language();
  settings.mode = CheckedMode();
  settings.policy = CheckedPolicy();
  settings.saveFolder = StoredFromFolder(NameText(documents_.State().saveFolder));
  // A failed write changes nothing for this run; the choices stay in effect.
  if (settingsPath_.has_parent_path()) platform::CreateFolders(settingsPath_.parent_path());
  StoreDocumentFile(EncodeSettings(settings), settingsPath_);
}

void MainWindow::chooseSaveFolder() {
  const std::optional<QString> chosen = dialogs_.ChooseFolder(this);
  if (chosen) {
    documents_.State().saveFolder = fs::path(chosen->toStdU16String());
    shown_.folder = documents_.State().saveFolder;
  }
  showFolder();
  saveSettings();
}

// The last folder and the window's place; a state that cannot be read is the first start's.
void MainWindow::loadWindowState() {
  std::error_code error;
  if (fs::is_regular_file(statePath_, error)) {
    const platform::FileRead read = platform::ReadWholeFile(statePath_);
    if (read.ok) windowState_ = DecodeWindowState(read.bytes);
  }
  // At first a size that shows a good part of a document in the current font.
  const QFontMetrics metrics = fontMetrics();
  resize(std::max(minimumSizeHint().width(), metrics.averageCharWidth() * 90),
         std::max(minimumSizeHint().height(), metrics.lineSpacing() * 30));
  {
    // Only the user's own toggle writes the state back.
    const QSignalBlocker quiet(items_[kUtf8Item]);
    items_[kUtf8Item]->setChecked(windowState_.utf8);
  }
  if (windowState_.place) {
    const WindowPlace& place = *windowState_.place;
    setGeometry(place.x, place.y, std::max(place.width, minimumSizeHint().width()),
                std::max(place.height, minimumSizeHint().height()));
  }
}

void MainWindow::saveWindowState() {
  const QRect place = geometry();
  windowState_.place = WindowPlace{place.x(), place.y(), place.width(), place.height()};
  if (statePath_.has_parent_path()) platform::CreateFolders(statePath_.parent_path());
  platform::WriteFileAtomically(statePath_, EncodeWindowState(windowState_));
}

}  // namespace velldoc::shell
