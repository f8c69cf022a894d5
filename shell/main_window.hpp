// The main window: menu, preview box or file list with the batch panel, the results, the progress bar, the
// Optimize button and the status bar. It runs the document commands and presents what they did.
#pragma once

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "dialogs.hpp"
#include "documents.hpp"
#include "ui_texts.hpp"
#include "window_state.hpp"

class QAction;
class QActionGroup;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QFrame;
class QStackedLayout;
class QDragEnterEvent;
class QDropEvent;
class QCloseEvent;

namespace velldoc::shell {

// The items of the menu: the 18 of the template in their order, then Quit, last in its File menu, and Write
// UTF-8, the last of the Formatting menu.
enum MenuItem {
  kFileMenu, kOpenItem, kSaveItem, kLanguageMenu, kRussianItem, kEnglishItem, kBatchOptionsMenu,
  kReplaceOldFileItem, kSaveEachSeparatelyItem, kPrefixNamesItem, kSaveToFolderItem, kFormattingMenu,
  kMaximumItem, kApproximateItem, kCleaningItem, kHelpMenu, kHelpItem, kAboutItem, kQuitItem, kUtf8Item,
  kMenuItemCount
};

// The labels that show results, and the state panel.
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
};

// What the result labels show, kept apart from their captions, so that a change of language keeps it.
struct ShownResults {
  enum class View { Start, Single, Batch };
  View view = View::Start;
  std::string fileName;                         // the single document, UTF-8
  std::optional<std::int64_t> loadedSize;       // the single document as opened
  std::optional<ProcessingCounters> counters;   // after a run: of the document, or of the batch so far
  std::size_t chosen = 0;                       // files of the batch
  std::optional<std::size_t> optimized;         // files of the batch written so far
  UiText state = UiText::WaitingState;
  std::filesystem::path folder;                 // the folder line of the batch panel
};

class MainWindow : public QMainWindow {
 public:
  // settingsPath is read once here and written back at once, and after every option command. statePath
  // keeps the last folder and the window's place between runs; empty: beside settingsPath.
  MainWindow(std::filesystem::path settingsPath, Dialogs& dialogs, std::filesystem::path statePath = {});

  // For the start-up code and tests: the menu's items, the named controls, the documents.
  QAction* Item(MenuItem item) const { return items_[item]; }
  QLabel* Label(Control control) const;
  QPlainTextEdit* PreviewBox() const { return previewBox_; }
  QListWidget* FileList() const { return fileList_; }
  QProgressBar* ProgressBar() const { return progressBar_; }
  QPushButton* OptimizeButton() const { return optimizeButton_; }
  QLabel* FormatPanel() const { return formatPanel_; }
  QWidget* BatchPanel() const;
  const ApplicationState& State() const { return documents_.State(); }

  FormattingMode CheckedMode() const;
  BatchSavePolicy CheckedPolicy() const;
  InterfaceLanguage Language() const;

  // The language commands' work, and the texts of the current language put into the window.
  void ApplyLanguage(InterfaceLanguage language);
  void ApplyTexts();
  // Opens files as the open dialog or a drop gives them: one for a single run, several of one folder for
  // a batch.
  void OpenPaths(const std::vector<std::filesystem::path>& paths);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void createMenu();
  void connectMenu();
  void createShortcuts();
  void createControls();
  QWidget* createResults();
  QWidget* createBatchPanel();
  void createStatusBar();
  void loadSettings();
  void saveSettings();
  void loadWindowState();
  void saveWindowState();
  void showFormat();
  void chooseSaveFolder();
  void showHelpText(const std::string& text);

  // The commands and what the window shows of their results.
  void openDocuments();
  void optimize();
  void saveDocument();
  void showOpened(const OpenResult& opened);
  void showRun(const RunResult& run);
  void showBatchFile(const BatchProgress& progress);
  void showSaved(const SaveResult& saved);
  void showResults();
  void showView();
  void showTitle();
  void showFolder();
  void setState(UiText state);
  void setProgress(int position);
  void showMessage(const std::string& text);
  std::string Text(UiText entry) const { return std::string(velldoc::Text(Language(), entry)); }

  std::filesystem::path settingsPath_;
  std::filesystem::path statePath_;
  Dialogs& dialogs_;
  Documents documents_;
  ShownResults shown_;
  WindowState windowState_;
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
  QStackedLayout* topStack_ = nullptr;  // the preview box, or the file list with the batch panel
  QWidget* batchView_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QPushButton* optimizeButton_ = nullptr;
};

}  // namespace velldoc::shell
