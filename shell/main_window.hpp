// The main window: menu, preview box or file list with the batch panel, the results, the progress bar, the
// Optimize button and the status bar. It is the document commands' window.
#pragma once

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <map>

#include "application_state.hpp"
#include "dialogs.hpp"
#include "document_commands.hpp"
#include "document_window.hpp"

class QAction;
class QActionGroup;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QFrame;

namespace velldoc::shell {

// The 18 items of the menu, in template order.
enum MenuItem {
  kFileMenu, kOpenItem, kSaveItem, kLanguageMenu, kRussianItem, kEnglishItem, kBatchOptionsMenu,
  kReplaceOldFileItem, kSaveEachSeparatelyItem, kPrefixNamesItem, kSaveToFolderItem, kFormattingMenu,
  kMaximumItem, kApproximateItem, kCleaningItem, kHelpMenu, kHelpItem, kAboutItem, kMenuItemCount
};

class MainWindow : public QMainWindow, public DocumentWindow {
 public:
  // settingsPath is read once here and written back at once, and after every option command.
  MainWindow(std::filesystem::path settingsPath, Dialogs& dialogs);

  // For the start-up code and tests: the menu's items, the named controls, the application state.
  QAction* Item(MenuItem item) const { return items_[item]; }
  QWidget* Widget(Control control) const;
  QLabel* Label(Control control) const;
  QPlainTextEdit* PreviewBox() const { return previewBox_; }
  QListWidget* FileList() const { return fileList_; }
  QProgressBar* ProgressBar() const { return progressBar_; }
  QPushButton* OptimizeButton() const { return optimizeButton_; }
  QLabel* FormatPanel() const { return formatPanel_; }
  const ApplicationState& State() const { return state_; }

  // DocumentWindow.
  void SetText(Control control, std::string_view text) override;
  void SetVisible(Control control, bool visible) override;
  void SetEnabled(Control control, bool enabled) override;
  void SetPreview(std::string_view windows1251) override;
  void SetProgress(int position) override;
  void SetFileList(const std::vector<std::filesystem::path>& names) override;
  std::vector<std::filesystem::path> ChooseFilesToOpen() override;
  std::optional<std::filesystem::path> ChooseFileToSave() override;
  void ShowMessage(std::string_view text) override;
  bool ConfirmReplace(std::string_view question) override;
  FormattingMode CheckedMode() const override;
  BatchSavePolicy CheckedPolicy() const override;
  InterfaceLanguage Language() const override;

  // The language commands' work, and the texts of the current language put into the window.
  void ApplyLanguage(InterfaceLanguage language);
  void ApplyTexts();

 private:
  void createMenu();
  void connectMenu();
  void createControls();
  void createResults(QWidget* central);
  void createBatchPanel(QWidget* central);
  void createStatusBar();
  void loadSettings();
  void saveSettings();
  void showInitialView();
  void showFormat();
  void chooseSaveFolder();
  void showHelpText(const std::string& text);
  QLabel* addLabel(QWidget* parent, Control control, QRect geometry);
  QLabel* addHeading(QWidget* parent, QRect geometry);
  QRect Scaled(int x, int y, int width, int height) const;
  std::string_view Text(UiText entry) const { return velldoc::Text(Language(), entry); }

  std::filesystem::path settingsPath_;
  Dialogs& dialogs_;
  ApplicationState state_;
  DocumentCommands commands_{state_, *this};
  double scale_ = 1.0;
  std::array<QAction*, kMenuItemCount> items_{};
  QActionGroup* languageGroup_ = nullptr;
  QActionGroup* policyGroup_ = nullptr;
  QActionGroup* modeGroup_ = nullptr;
  std::map<Control, QLabel*> labels_;
  QLabel* beforeHeading_ = nullptr;
  QLabel* afterHeading_ = nullptr;
  QLabel* batchHeading_ = nullptr;
  QLabel* saveFolderTitle_ = nullptr;
  QLabel* formatPanel_ = nullptr;
  QLabel* statePanel_ = nullptr;
  QPlainTextEdit* previewBox_ = nullptr;
  QListWidget* fileList_ = nullptr;
  QFrame* batchPanel_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QPushButton* optimizeButton_ = nullptr;
};

}  // namespace velldoc::shell
