// The main window's document commands, and what it shows of their results.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QStatusBar>
#include <QUrl>
#include <algorithm>

#include "code_page.hpp"
#include "help_window.hpp"
#include "main_window.hpp"
#include "path_text.hpp"
#include "qt_text.hpp"
#include "result_texts.hpp"

namespace velldoc::shell {

namespace fs = std::filesystem;

namespace {

std::string Number(std::int64_t value) { return std::to_string(value); }

// Paths and Qt strings are exchanged as UTF-16, so a name does not depend on the system's narrow
// code page.
fs::path PathOf(const QString& text) { return fs::path(text.toStdU16String()); }
QString TextOf(const fs::path& path) { return QString::fromStdU16String(path.u16string()); }

// The local files among dropped things.
std::vector<fs::path> DroppedFiles(const QMimeData* data) {
  std::vector<fs::path> files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    // Links to anything but a local file are dropped, so a mixed drop still yields its files.
    if (url.isLocalFile()) files.push_back(PathOf(url.toLocalFile()));
  }
  return files;
}

// Compares the parent paths as written, without asking the file system: "a/x.htm" and "a/y.htm"
// match, "a/x.htm" and "b/../a/y.htm" do not. An empty list gives true, and front() is then never
// reached.
bool OneFolder(const std::vector<fs::path>& files) {
  return std::all_of(files.begin(), files.end(),
                     [&files](const fs::path& file) { return file.parent_path() == files.front().parent_path(); });
}

}  // namespace

void MainWindow::openDocuments() {
  setState(UiText::ChoosingFilesState);
  const QString start = Qt8(windowState_.lastFolder);
  std::vector<fs::path> chosen;
  for (const QString& file : dialogs_.OpenFiles(this, start, Qt8(Text(UiText::FileFilter)))) chosen.push_back(PathOf(file));
  if (chosen.empty()) {
    // A cancel is no error: what was open stays, and the status bar says so.
    setState(shown_.state == UiText::ChoosingFilesState ? UiText::WaitingState : shown_.state);
    showResults();
    // The message leaves after 5000 milliseconds and uncovers the panels again.
    statusBar()->showMessage(Qt8(Text(UiText::NothingChosenMessage)), 5000);
    return;
  }
  OpenPaths(chosen);
}

// The dialog and a drop both end here. The folder check comes before anything is recorded, so
// files from several folders leave the last folder and the loaded documents as they were.
void MainWindow::OpenPaths(const std::vector<fs::path>& paths) {
  if (paths.empty()) return;
  if (!OneFolder(paths)) {
    showMessage(Text(UiText::DropOneFolderMessage));
    return;
  }
  // Stored before the files are opened, so the folder is remembered even if the open is then
  // refused.
  windowState_.lastFolder = NameText(paths.front().parent_path());
  saveWindowState();
  showOpened(documents_.Open(paths));
}

// A refusal returns before shown_ is reset, which keeps the labels, preview and title of what was
// open. Otherwise the display is rebuilt from an empty ShownResults.
void MainWindow::showOpened(const OpenResult& opened) {
  if (opened.kind == OpenResult::Kind::Refused) {
    // The document that was loaded stays loaded.
    const std::string why = opened.problem == FileProblem::NotHtml || opened.problem == FileProblem::Unreadable
                                ? Text(UiText::NotHtmlMessage)
                                : ProblemText(Language(), opened.problem);
    showMessage(why + (opened.detail.empty() ? "" : "\r\n" + opened.detail));
    showResults();
    return;
  }
  // This is only a notice; the document is still shown as opened.
  if (opened.notWord) showMessage(Text(UiText::NotWordMessage));
  // Clears the counters, size and count of the previous document or batch, so this must come
  // before the new values are filled in.
  shown_ = {};
  shown_.folder = documents_.State().sourceFolder;
  if (opened.kind == OpenResult::Kind::Single) {
    shown_.view = ShownResults::View::Single;
    shown_.fileName = NameText(opened.file.filename());
    shown_.loadedSize = opened.size;
    // The preview box takes Unicode, so the preview bytes are converted from Windows-1251 to UTF-8
    // first.
    previewBox_->setPlainText(Qt8(platform::Utf8FromWindows1251(PreviewOf(documents_.State().currentDocument))));
  } else {
    shown_.view = ShownResults::View::Batch;
    shown_.chosen = opened.listed;
    fileList_->clear();
    for (const fs::path& name : documents_.State().fileList) fileList_->addItem(TextOf(name));
  }
  shown_.state = UiText::WaitingState;
  // showView passes shown_ on to showResults, so the view, the name and the state must be set by
  // now.
  showView();
  showTitle();
}

// Collects the checked options and the callbacks into one request, runs it and gives the result to
// showRun. The options are read once here, so they hold for the whole run.
void MainWindow::optimize() {
  if (!documents_.CanRun()) return;
  // showRun enables the button again on each of its paths. Until then a click or Ctrl+Return
  // starts no second run.
  optimizeButton_->setEnabled(false);
  const bool single = documents_.State().singleDocumentMode;
  // A batch starts under this state too; showBatchFile changes it to BatchRunState.
  setState(UiText::SingleRunState);
  RunRequest request;
  request.mode = CheckedMode();
  request.policy = CheckedPolicy();
  request.utf8 = items_[kUtf8Item]->isChecked();
  request.progress = [this](int position) { setProgress(position); };
  request.confirmReplace = [this](std::size_t files) {
    return dialogs_.Confirm(this, Qt8(Filled(Language(), UiText::ReplaceQuestion, std::to_string(files))));
  };
  // The suggested path is the source folder plus the given name. A cancelled dialog is passed on
  // as an empty optional.
  request.chooseTarget = [this](const fs::path& name) -> std::optional<fs::path> {
    const std::optional<QString> chosen =
        dialogs_.SaveFile(this, TextOf(documents_.State().sourceFolder / name), Qt8(Text(UiText::FileFilter)));
    if (!chosen) return std::nullopt;
    return PathOf(*chosen);
  };
  // The result of the single file is left out here because showRun reports problems in one
  // summary.
  request.fileDone = [this](const FileResult&, const BatchProgress& progress) { showBatchFile(progress); };
  // Zero makes the label show a count from the start of a batch; in a single run the optional
  // stays empty and the caption stands alone.
  if (!single) shown_.optimized = 0;
  showRun(documents_.Run(request));
}

// The totals and the written count are those of the batch so far, so they replace the shown values
// and are not added to them. The bar goes back to 0 for the next file.
void MainWindow::showBatchFile(const BatchProgress& progress) {
  shown_.counters = progress.totals;
  shown_.optimized = progress.written;
  shown_.state = UiText::BatchRunState;
  setProgress(0);
  showResults();
}

void MainWindow::showRun(const RunResult& run) {
  if (run.kind == RunResult::Kind::Declined) {
    // Takes back the zero that optimize set for a batch. Counters from an earlier run stay, since
    // nothing was changed.
    shown_.optimized.reset();
    setState(UiText::WaitingState);
    showResults();
    optimizeButton_->setEnabled(documents_.CanRun());
    return;
  }
  shown_.counters = run.totals;
  shown_.state = UiText::FinishedState;
  setProgress(0);
  if (run.kind == RunResult::Kind::Single) {
    // The document is read from the state again, so the box now shows it as the run left it.
    previewBox_->setPlainText(Qt8(platform::Utf8FromWindows1251(PreviewOf(documents_.State().currentDocument))));
    // front() needs at least one entry in files, which a result of kind Single must therefore
    // carry.
    if (run.files.front().problem == FileProblem::NoBody) showMessage(Text(UiText::NoBodyMessage));
  } else {
    shown_.optimized = run.WrittenCount();
    // One summary at the end, instead of a message that would stop the batch at each file.
    std::string notWritten;
    for (const FileResult& file : run.files) {
      if (!file.written) notWritten += "\r\n" + NameText(file.name) + ": " + ProblemText(Language(), file.problem, file.detail);
      // Not tied to the test above: a file that was written can still have picture problems, and
      // those belong in the summary too.
      for (const std::string& line : PictureProblemLines(Language(), file.pictures)) {
        notWritten += "\r\n" + NameText(file.name) + ": " + line;
      }
    }
    if (!notWritten.empty()) showMessage(Text(UiText::NotWrittenMessage) + notWritten);
  }
  showResults();
  optimizeButton_->setEnabled(documents_.CanRun());
  // A run can change whether there is something to save, so the item is set again.
  items_[kSaveItem]->setEnabled(documents_.CanSave());
}

void MainWindow::saveDocument() {
  if (!documents_.CanSave()) return;
  // Save As starts in the document's folder, with its name filled in.
  const fs::path suggestion = documents_.State().sourceFolder / PathFromUtf8(shown_.fileName);
  const std::optional<QString> chosen = dialogs_.SaveFile(this, TextOf(suggestion), Qt8(Text(UiText::FileFilter)));
  if (!chosen) return;
  fs::path target = PathOf(*chosen);
  // Appends to a bare name only: "report" becomes "report.htm", while "report.v2" already counts
  // as having an extension and stays.
  if (!target.has_extension()) target += ".htm";
  showSaved(documents_.Save(target, items_[kUtf8Item]->isChecked()));
}

// A failed save returns before the folder line and the last folder are touched. Pictures that
// could not be copied do not undo the save; they are listed after it is reported.
void MainWindow::showSaved(const SaveResult& saved) {
  if (!saved.written) {
    showMessage(Text(UiText::SaveFailedMessage) + "\r\n" + ProblemText(Language(), saved.problem, saved.detail));
    return;
  }
  shown_.folder = saved.target.parent_path();
  showFolder();
  windowState_.lastFolder = NameText(saved.target.parent_path());
  saveWindowState();
  // Without a time limit the message stays until another one replaces or clears it.
  statusBar()->showMessage(
      Qt8(Filled(Language(), UiText::SavedStatus, NameText(saved.target.filename()), std::to_string(saved.copied))));
  const std::vector<std::string> lines = PictureProblemLines(Language(), saved.pictures);
  if (lines.empty()) return;
  std::string message = Text(UiText::PicturesNotCopiedMessage);
  for (const std::string& line : lines) message += "\r\n" + line;
  showMessage(message);
}

// The labels, from what is shown and the captions of the current language.
void MainWindow::showResults() {
  const bool batch = shown_.view == ShownResults::View::Batch;
  // repaint() draws at once instead of waiting for the event loop, so the counts move while a
  // batch is running.
  const auto set = [this](Control control, const std::string& text) {
    labels_.at(control)->setText(Qt8(text));
    labels_.at(control)->repaint();
  };
  // A long name is shortened in its middle; the title and the tooltip show it whole.
  const QString name = batch ? QString() : Qt8(shown_.fileName);
  constexpr int kNameShown = 40;
  // A name of 50 characters becomes its first 19, an ellipsis and its last 20, which makes 40 and
  // keeps the extension in view. One of exactly 40 is left whole.
  const QString shownName =
      name.size() <= kNameShown ? name : name.left(kNameShown / 2 - 1) + QChar(0x2026) + name.right(kNameShown / 2);
  labels_.at(Control::FileNameLabel)->setText(Qt8(Text(UiText::FileNameCaption)) + shownName);
  labels_.at(Control::FileNameLabel)->setToolTip(name);
  // A batch with counters shows their total. A single document keeps the size it was opened with,
  // also after a run. A batch before its first counters has neither, so only the caption is left.
  if (batch && shown_.counters) {
    set(Control::SizeBeforeLabel, Text(UiText::TotalSizeCaption) + Number(shown_.counters->sizeBefore));
  } else if (shown_.loadedSize) {
    set(Control::SizeBeforeLabel,
        Text(UiText::FileSizeCaption) + Number(*shown_.loadedSize) + " " + Text(UiText::BytesUnit));
  } else {
    set(Control::SizeBeforeLabel, Text(UiText::FileSizeCaption));
  }
  // Before a run the captions stand alone; after it they carry the counts, totals in a batch.
  const ProcessingCounters counters = shown_.counters.value_or(ProcessingCounters{});
  // Gives an empty text, not "0", while there are no counters; the zeros in the default counters
  // are thus never shown.
  const auto number = [this](std::int64_t value) { return shown_.counters ? Number(value) : std::string(); };
  set(Control::TagCountLabel,
      Text(batch ? UiText::TotalTagsCaption : UiText::TagCountCaption) + number(counters.tagCount));
  set(Control::SizeAfterLabel,
      Text(batch ? UiText::TotalSizeCaption : UiText::FileSizeCaption) + number(counters.sizeAfter));
  set(Control::RemovedTagsLabel,
      Text(batch ? UiText::TotalRemovedTagsCaption : UiText::RemovedTagsCaption) + number(counters.RemovedTags()));
  set(Control::RemovedBytesLabel, Text(UiText::RemovedBytesCaption) + number(counters.RemovedBytes()));
  set(Control::ChosenCountLabel, Text(UiText::ChosenCountCaption) + (batch ? std::to_string(shown_.chosen) : ""));
  set(Control::OptimizedCountLabel,
      Text(UiText::OptimizedCountCaption) + (shown_.optimized ? std::to_string(*shown_.optimized) : ""));
  // Writing the state again from here lets a change of language reach the state panel as well.
  setState(shown_.state);
  showFolder();
}

// The start view shares the batch page, so that its panel can show the save folder before anything
// is opened. Buttons and labels are then brought into line with the documents.
void MainWindow::showView() {
  const bool single = shown_.view == ShownResults::View::Single;
  if (single) {
    topStack_->setCurrentWidget(previewBox_);
  } else {
    topStack_->setCurrentWidget(batchView_);
  }
  if (shown_.view == ShownResults::View::Start) {
    previewBox_->clear();
    fileList_->clear();
  }
  optimizeButton_->setEnabled(documents_.CanRun());
  items_[kSaveItem]->setEnabled(documents_.CanSave());
  progressBar_->setValue(0);
  showResults();
}

void MainWindow::showTitle() {
  // VELLDOC_VERSION has to be a string literal, as it is joined to the text at compile time.
  const QString program = QStringLiteral("Velldoc v" VELLDOC_VERSION);
  if (shown_.view == ShownResults::View::Single) {
    setWindowTitle(Qt8(shown_.fileName) + QStringLiteral(" \u2014 ") + program);
  } else {
    setWindowTitle(program);
  }
}

// At the start this is the save folder from the settings; later it is the folder kept in shown_,
// which opening, saving and choosing a save folder update. An empty path leaves the line blank.
void MainWindow::showFolder() {
  const fs::path& folder = shown_.view == ShownResults::View::Start ? documents_.State().saveFolder : shown_.folder;
  labels_.at(Control::FolderPathLabel)->setText(folder.empty() ? QString() : Qt8(FolderText(folder)));
}

// The state is kept in shown_ as well as drawn, so that showResults can write it again. The
// repaint makes it visible before a long run begins.
void MainWindow::setState(UiText state) {
  shown_.state = state;
  statePanel_->setText(Qt8(Text(UiText::StatePrefix) + Text(state)));
  statePanel_->repaint();
}

void MainWindow::setProgress(int position) {
  // Positions outside the bar's range are held at its ends: 30 shows as 25, and -1 as 0.
  progressBar_->setValue(std::clamp(position, 0, 25));
  progressBar_->repaint();
}

void MainWindow::showMessage(const std::string& text) {
  QString message = Qt8(text);
  // The message texts are put together with "\r\n"; the dialog gets plain "\n" line ends.
  message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  dialogs_.Message(this, message);
}

void MainWindow::showHelpText(const std::string& text) {
  // The window lives on the stack, so RunModal must not return before it is done with it.
  HelpWindow window(this, text);
  dialogs_.RunModal(window);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Without at least one local file the drag is not accepted, and Qt then sends no drop.
  if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const std::vector<fs::path> files = DroppedFiles(event->mimeData());
  if (files.empty()) return;
  event->acceptProposedAction();
  OpenPaths(files);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The geometry is read while the window is still open, before the base class handles the event.
  saveWindowState();
  QMainWindow::closeEvent(event);
}

// Cleaning is the answer when neither of the first two is checked. showFormat uses the value as an
// index into its names, so the enum must keep the order of the menu items.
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

// Russian is the answer whenever English is not checked, also before loadSettings has checked
// either item.
InterfaceLanguage MainWindow::Language() const {
  return items_[kEnglishItem]->isChecked() ? InterfaceLanguage::English : InterfaceLanguage::Russian;
}

}  // namespace velldoc::shell
