// The real main window, offscreen, with its dialogs scripted and its settings in a temporary folder.
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "help_window.hpp"
#include "main_window.hpp"
#include "scripted_dialogs.hpp"

using namespace velldoc;
using namespace velldoc::shell;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF as it is, which the settings checks depend on. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Creates the parent folders first, since ofstream does not. The stream is a temporary, so the
// file is flushed and closed by the end of the statement and can be read at once. An existing file
// is replaced.
void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

QString Path(const fs::path& path) { return QString::fromStdString(path.string()); }

// The corpus folder comes from a build definition. The tests read these pages or copy them into
// the temporary folder, and write their results there.
const fs::path kCorpus = fs::path(VELLDOC_CORPUS_DIR) / "docs";

}  // namespace

// Each slot builds its own MainWindow on ScriptedDialogs, triggers menu items or the button as a
// user would, and then checks labels, files and recorded messages. Qt Test runs the slots on one
// object in the order declared, so the temporary folder and the settings file in it are shared: a
// slot starts with the settings the last one left, unless it removes or writes the file first.
// Slots that check English captions rely on this, and a slot that ends in Russian is followed by
// one that resets the file.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Lives as long as the test object and is deleted with it, so files from one slot are still
  // there in the next. That is why the slots use subfolders of their own.
  QTemporaryDir folder_;
  // The settings have a subfolder to themselves, so that remove_all on the parent path clears them
  // and leaves the other test files alone.
  fs::path Settings() const { return fs::path(folder_.path().toStdString()) / "settings" / "velldoc.ini"; }
  fs::path Temp(const char* name) const { return fs::path(folder_.path().toStdString()) / name; }

 private slots:
  void firstStartIsEnglishApproximateReplace();
  void startUpViewMatchesTheLayout();
  // Qt Test pairs this with the slot of the same name without _data, which then runs once for each
  // row.
  void settingsRoundTrip_data();
  void settingsRoundTrip();
  void optionCommandsWriteTheSettings();
  void saveToFolderCancelledKeepsTheFolder();
  void languageSwitchKeepsWhatIsShown();
  void singleDocumentThroughTheWindowMatchesTheCommandLine();
  void batchUnderEachPolicy();
  void cancelledOpenKeepsWhatWasOpen();
  void shortcutsAndMnemonics();
  void droppedFilesOpen();
  void saveAsSuggestsTheNameAndAddsTheSuffix();
  void theFolderAndPlaceAreRememberedAcrossARestart();
  void aBatchWithAnUnreadableFileEndsWithOneSummary();
  void refusedOpenKeepsTheLoadedDocument();
  void unicodePagesOpenAndUtf8IsWritten();
  void saveWaitsForAnOptimizedDocument();
  void replacingAsksFirst();
  void helpOpensFromTheTopEachTime();
  void grabsTheWindowForAPerson();
};

// With the settings folder removed, the window has to start from its defaults, 110: English,
// approximate, replace the old file.
void MainWindowTest::firstStartIsEnglishApproximateReplace() {
  fs::remove_all(Settings().parent_path());
  ScriptedDialogs dialogs;
  // The window works on this very object, since answers queued after construction still reach it.
  // Declaring the dialogs first makes them outlive the window.
  MainWindow window(Settings(), dialogs);
  QVERIFY(window.Item(kEnglishItem)->isChecked());
  QVERIFY(window.Item(kApproximateItem)->isChecked());
  QVERIFY(window.Item(kReplaceOldFileItem)->isChecked());
  QCOMPARE(window.Label(Control::FolderPathLabel)->text(), QString());
  // No command has run yet, so the constructor itself creates the folder and writes the file.
  QCOMPARE(ReadFile(Settings()), std::string("Program Velldoc v1.0 *110*\r\n"));
  QCOMPARE(window.windowTitle(), QStringLiteral("Velldoc v2.0"));
  QCOMPARE(window.FormatPanel()->text(), QStringLiteral("Mode: Approximate: paragraph styles"));
}

void MainWindowTest::startUpViewMatchesTheLayout() {
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  window.show();
  QVERIFY(!window.PreviewBox()->isVisible());
  QVERIFY(window.FileList()->isVisible());
  QVERIFY(window.BatchPanel()->isVisible());
  QVERIFY(!window.OptimizeButton()->isEnabled());
  QCOMPARE(window.ProgressBar()->value(), 0);
  QCOMPARE(window.ProgressBar()->maximum(), 25);
  QCOMPARE(window.Label(Control::TagCountLabel)->text(), QStringLiteral("Tags: "));
  QCOMPARE(window.Label(Control::StatePanel)->text(), QStringLiteral("Status: Ready"));
  QCOMPARE(window.OptimizeButton()->text(), QStringLiteral("Optimize"));
  QCOMPARE(window.Item(kPrefixNamesItem)->text(), QStringLiteral("Save beside them as opt-NAME"));
  // The arrangement: the file list and batch panel on top, the results below, then progress and button.
  const auto at = [&window](QWidget* widget) { return QRect(widget->mapTo(&window, QPoint()), widget->size()); };
  // QRect::right and bottom are the last pixel inside the rectangle, so a strict comparison means
  // that the two do not share a column or row.
  QVERIFY(at(window.FileList()).right() < at(window.BatchPanel()).left());
  QVERIFY(at(window.ProgressBar()).top() > at(window.Label(Control::TagCountLabel)).bottom());
  QVERIFY(at(window.OptimizeButton()).left() > at(window.ProgressBar()).right());
  // The window can grow, and shrinks no further than its controls need: no caption of either language, with
  // a count after it, is clipped at the smallest size.
  for (InterfaceLanguage language : {InterfaceLanguage::Russian, InterfaceLanguage::English}) {
    window.ApplyLanguage(language);
    // The minimum size depends on the captions, so it is asked for again after each language
    // change.
    window.resize(window.minimumSizeHint());
    // Layout requests are posted events. Without this the labels could still have their old widths
    // when they are measured.
    QApplication::processEvents();
    for (Control control : {Control::TagCountLabel, Control::RemovedTagsLabel, Control::OptimizedCountLabel}) {
      QLabel* label = window.Label(control);
      // Compares the width that the text needs in the label's own font with the width that the
      // layout gave it.
      QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
    }
  }
  QVERIFY(window.maximumWidth() > window.minimumWidth());
}

// The expected choices are plain integers equal to the stored digits: language 0 is Russian and 1
// English; mode 0 is maximum, 1 approximate and 2 cleaning; policy 0 replaces, 1 saves each
// separately, 2 prefixes names and 3 saves to a folder. The last column is the file after
// start-up, where the header and the digits have been put in order.
void MainWindowTest::settingsRoundTrip_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<int>("language");
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("policy");
  QTest::addColumn<QByteArray>("rewritten");
  QTest::newRow("russian cleaning folder") << QByteArray("Program Velldoc v1.0 *023*C:\\Web\r\n") << 0 << 2 << 3
                                           << QByteArray("Program Velldoc v1.0 *023*C:\\Web\r\n");
  QTest::newRow("star only") << QByteArray("*") << 1 << 2 << 3 << QByteArray("Program Velldoc v1.0 *123*\r\n");
  QTest::newRow("no star") << QByteArray("01") << 0 << 1 << 3 << QByteArray("Program Velldoc v1.0 *013*\r\n");
  // Each 9 is out of range and falls back on its own, so 999 becomes 123. The text before the
  // first star is dropped for the standard header.
  QTest::newRow("out of range") << QByteArray("x*999") << 1 << 2 << 3 << QByteArray("Program Velldoc v1.0 *123*\r\n");
  QTest::newRow("empty file") << QByteArray("") << 1 << 2 << 3 << QByteArray("Program Velldoc v1.0 *123*\r\n");
  QTest::newRow("second line") << QByteArray("Other header*102*D:\\a\r\nb\r\n") << 1 << 0 << 2
                               << QByteArray("Program Velldoc v1.0 *102*D:\\a\r\nb\r\n");
  // A lone LF does not count as the line end. It stays in the folder and is written back in front
  // of the CR LF that closes the file.
  QTest::newRow("lf line end") << QByteArray("*101*/srv/web\n") << 1 << 0 << 1
                               << QByteArray("Program Velldoc v1.0 *101*/srv/web\n\r\n");
}

void MainWindowTest::settingsRoundTrip() {
  QFETCH(QByteArray, file);
  QFETCH(int, language);
  QFETCH(int, mode);
  QFETCH(int, policy);
  QFETCH(QByteArray, rewritten);
  // Must come before the window is built, because the constructor reads the settings.
  WriteFile(Settings(), file.toStdString());
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  QCOMPARE(static_cast<int>(window.Language()), language);
  QCOMPARE(static_cast<int>(window.CheckedMode()), mode);
  QCOMPARE(static_cast<int>(window.CheckedPolicy()), policy);
  // Nothing was triggered, so this is the constructor's rewrite of what it read. Odd input is put
  // in order at start-up, not at the first change.
  QCOMPARE(ReadFile(Settings()), rewritten.toStdString());
}

// Follows the stored digits through the commands: 110 at the start, 120 after cleaning, 122 after
// prefixed names and 022 after Russian.
void MainWindowTest::optionCommandsWriteTheSettings() {
  fs::remove_all(Settings().parent_path());
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  window.Item(kCleaningItem)->trigger();
  QCOMPARE(window.FormatPanel()->text(), QStringLiteral("Mode: Cleaning: smallest page"));
  window.Item(kPrefixNamesItem)->trigger();
  window.Item(kRussianItem)->trigger();
  QCOMPARE(window.FormatPanel()->text(), QString::fromUtf8("Формат: Очистка документа"));
  QCOMPARE(window.OptimizeButton()->text(), QString::fromUtf8("Оптимизировать"));
  QCOMPARE(ReadFile(Settings()), std::string("Program Velldoc v1.0 *022*\r\n"));
  window.Item(kRussianItem)->trigger();  // a checked item runs its command again
  QVERIFY(window.Item(kRussianItem)->isChecked());
  // The answer has no final slash. The label shows one, but the file keeps the folder without it
  // and in windows-1251.
  dialogs.folderAnswers.push_back(QString::fromUtf8("/srv/Сайт"));
  window.Item(kSaveToFolderItem)->trigger();
  QCOMPARE(window.Label(Control::FolderPathLabel)->text(), QString::fromUtf8("/srv/Сайт/"));
  QCOMPARE(ReadFile(Settings()), std::string("Program Velldoc v1.0 *023*/srv/\xD1\xE0\xE9\xF2\r\n"));
  ScriptedDialogs again;
  // The first window is still open here, so what the second one reads was written by the commands
  // themselves, not on closing.
  MainWindow restarted(Settings(), again);
  QVERIFY(restarted.Item(kRussianItem)->isChecked());
  QVERIFY(restarted.Item(kSaveToFolderItem)->isChecked());
  QCOMPARE(restarted.Label(Control::FolderPathLabel)->text(), QString::fromUtf8("/srv/Сайт/"));
}

void MainWindowTest::saveToFolderCancelledKeepsTheFolder() {
  // Starts from a known folder and from policy 0, so the change to 3 shows on its own.
  WriteFile(Settings(), "*110*/old\r\n");
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  // No folder answer is queued, so the dialog counts as cancelled. The policy still changes, from
  // 110 to 113, and the earlier folder stays in use.
  window.Item(kSaveToFolderItem)->trigger();
  QVERIFY(window.Item(kSaveToFolderItem)->isChecked());
  QCOMPARE(window.Label(Control::FolderPathLabel)->text(), QStringLiteral("/old/"));
  QCOMPARE(ReadFile(Settings()), std::string("Program Velldoc v1.0 *113*/old\r\n"));
}

void MainWindowTest::languageSwitchKeepsWhatIsShown() {
  fs::remove_all(Settings().parent_path());
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  dialogs.openAnswers.push_back({Path(kCorpus / "002" / "GNU General Public License.html")});
  window.Item(kOpenItem)->trigger();
  window.OptimizeButton()->click();
  const QString tags = window.Label(Control::TagCountLabel)->text();
  QVERIFY(tags.startsWith("Tags: 2"));
  const QString folder = window.Label(Control::FolderPathLabel)->text();
  window.Item(kRussianItem)->trigger();
  // "Tags: " is six characters long, so mid(6) leaves just the count. The Russian caption must be
  // followed by that same count, which shows that a language switch replaces captions and keeps
  // values.
  QCOMPARE(window.Label(Control::TagCountLabel)->text(), QString::fromUtf8("Число тегов: ") + tags.mid(6));
  QCOMPARE(window.Label(Control::FileNameLabel)->text(),
           QString::fromUtf8("Имя файла: GNU General Public License.html"));
  QCOMPARE(window.Label(Control::StatePanel)->text(), QString::fromUtf8("Состояние: Обработка закончена"));
  QCOMPARE(window.Label(Control::FolderPathLabel)->text(), folder);
  window.Item(kEnglishItem)->trigger();
  QCOMPARE(window.Label(Control::TagCountLabel)->text(), tags);
}

void MainWindowTest::singleDocumentThroughTheWindowMatchesTheCommandLine() {
  fs::remove_all(Settings().parent_path());
  // 100 is English, maximum, replace. The middle digit has to agree with --mode maximum below, or
  // the two results could not be equal.
  WriteFile(Settings(), "*100*\r\n");
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  window.show();
  const fs::path source = kCorpus / "004" / "Словарь.htm";
  dialogs.openAnswers.push_back({QString::fromStdU16String(source.u16string())});
  window.Item(kOpenItem)->trigger();
  QVERIFY(window.PreviewBox()->isVisible());
  QVERIFY(window.PreviewBox()->toPlainText().contains(QString::fromUtf8("Словарь")));
  QVERIFY(window.OptimizeButton()->isEnabled());
  window.OptimizeButton()->click();
  QVERIFY(!window.OptimizeButton()->isEnabled());
  QCOMPARE(window.Label(Control::StatePanel)->text(), QStringLiteral("Status: Done"));
  // The window and the command line write to separate folders but under the same file name.
  // Pictures go into a folder named after the page, here result, so different names would not give
  // comparable output.
  fs::create_directories(Temp("gui"));
  dialogs.saveAnswers.push_back(Path(Temp("gui") / "result.htm"));
  window.Item(kSaveItem)->trigger();
  fs::create_directories(Temp("cli"));
  // Single quotes keep spaces and other special characters in the paths from being split or
  // expanded by the shell. Standard output is dropped to keep the test log short.
  const std::string command = std::string("'") + VELLDOC_CLI_PATH + "' --mode maximum '" + source.string() + "' -o '" +
                              (Temp("cli") / "result.htm").string() + "' >/dev/null";
  QCOMPARE(std::system(command.c_str()), 0);
  QCOMPARE(ReadFile(Temp("gui") / "result.htm"), ReadFile(Temp("cli") / "result.htm"));
  QVERIFY(fs::exists(Temp("gui") / "result" / "image001.png") || !fs::is_empty(Temp("gui") / "result"));
}

void MainWindowTest::batchUnderEachPolicy() {
  const std::string document = ReadFile(kCorpus / "067" / "case-1359292@1.html");
  for (MenuItem policy : {kReplaceOldFileItem, kPrefixNamesItem, kSaveToFolderItem, kSaveEachSeparatelyItem}) {
    // A fresh folder for each policy, so files written under one cannot satisfy the check for the
    // next.
    QTemporaryDir batch;
    const fs::path in = fs::path(batch.path().toStdString()) / "in";
    QStringList files;
    for (const char* name : {"a.htm", "b.htm"}) {
      WriteFile(in / name, document);
      files << Path(in / name);
    }
    ScriptedDialogs dialogs;
    // Queued under each policy, though it is the save-to-folder item that asks for a folder when
    // triggered.
    dialogs.folderAnswers.push_back(Path(fs::path(batch.path().toStdString()) / "out"));
    fs::create_directories(fs::path(batch.path().toStdString()) / "out");
    // Two answers for the two files when each is saved separately: a name for a.htm, then an empty
    // string, which is a cancelled dialog.
    dialogs.saveAnswers = {Path(in / "each-a.htm"), QString()};
    MainWindow window(Settings(), dialogs);
    // The settings file still holds the policy from the round before, so the item is triggered
    // before any file is opened.
    window.Item(policy)->trigger();
    dialogs.openAnswers.push_back(files);
    window.Item(kOpenItem)->trigger();
    QCOMPARE(window.FileList()->count(), 2);
    QVERIFY(window.OptimizeButton()->isEnabled());
    window.OptimizeButton()->click();
    QVERIFY(!window.OptimizeButton()->isEnabled());
    // Files optimized counts the files written: the second save dialog was cancelled.
    const bool each = policy == kSaveEachSeparatelyItem;
    QCOMPARE(window.Label(Control::OptimizedCountLabel)->text(), QStringLiteral("Files optimized: %1").arg(each ? 1 : 2));
    // The total covers both copies under each policy, so a page's tags count even when its save
    // was cancelled.
    QCOMPARE(window.Label(Control::TagCountLabel)->text(), QStringLiteral("Tags in all: 4"));
    // The cancelled save is reported once at the end. With both files written there is no message.
    QCOMPARE(dialogs.messages.size(), each ? 1 : 0);
    // Where the policies have a second output, that one is checked, to show that the batch went
    // past its first file. Saving separately wrote just the first.
    const fs::path written = policy == kReplaceOldFileItem ? in / "b.htm"
                             : policy == kPrefixNamesItem  ? in / "opt-b.htm"
                             : policy == kSaveToFolderItem ? fs::path(batch.path().toStdString()) / "out" / "b.htm"
                                                           : in / "each-a.htm";
    QVERIFY2(ReadFile(written).starts_with("<!DOCTYPE HTML"), written.c_str());
  }
}

// File, Save once wrote an empty text over the file picked, with nothing loaded.
void MainWindowTest::saveWaitsForAnOptimizedDocument() {
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  WriteFile(Temp("keep/precious.htm"), "precious");
  // Queued before saving is allowed. If the save command got as far as a dialog, it would take
  // this answer and overwrite the file.
  dialogs.saveAnswers.push_back(Path(Temp("keep/precious.htm")));
  QVERIFY(!window.Item(kSaveItem)->isEnabled());
  window.Item(kSaveItem)->trigger();
  const fs::path source = kCorpus / "067" / "case-1359292@1.html";
  dialogs.openAnswers.push_back({Path(source)});
  window.Item(kOpenItem)->trigger();
  QVERIFY(!window.Item(kSaveItem)->isEnabled());
  // A page is loaded by now but not optimized, which is still not enough to save. The same queued
  // answer has to survive this attempt too.
  window.Item(kSaveItem)->trigger();
  QCOMPARE(ReadFile(Temp("keep/precious.htm")), std::string("precious"));
  QCOMPARE(dialogs.saveAnswers.size(), std::size_t{1});  // no dialog was shown
  window.OptimizeButton()->click();
  QVERIFY(window.Item(kSaveItem)->isEnabled());
  window.Item(kSaveItem)->trigger();
  QVERIFY(ReadFile(Temp("keep/precious.htm")).starts_with("<!DOCTYPE HTML"));
  // Two paths start a batch, whose files are saved by the batch policy, so the item for saving a
  // single document is disabled again.
  dialogs.openAnswers.push_back({Path(source), Path(source.parent_path() / "case-470663@1.html")});
  window.Item(kOpenItem)->trigger();
  QVERIFY(!window.Item(kSaveItem)->isEnabled());
}

// The originals are replaced only after one question, whose default answer is No.
void MainWindowTest::replacingAsksFirst() {
  const std::string document = ReadFile(kCorpus / "067" / "case-1359292@1.html");
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  window.Item(kReplaceOldFileItem)->trigger();
  QStringList files;
  for (const char* name : {"a.htm", "b.htm", "c.htm"}) {
    WriteFile(Temp("originals") / name, document);
    files << Path(Temp("originals") / name);
  }
  dialogs.openAnswers.push_back(files);
  window.Item(kOpenItem)->trigger();
  // The answer must be queued before the click, because the question is asked while the click is
  // being handled.
  dialogs.confirmAnswers.push_back(false);
  window.OptimizeButton()->click();
  // One question covers all three files and states their number.
  QCOMPARE(dialogs.questions.size(), 1);
  QVERIFY(dialogs.questions.first().contains(QStringLiteral("Replace 3 original files")));
  QCOMPARE(ReadFile(Temp("originals/a.htm")), document);
  // After a No the list is still loaded and the run can be started again without opening the files
  // a second time.
  QVERIFY(window.OptimizeButton()->isEnabled());
  dialogs.confirmAnswers.push_back(true);
  window.OptimizeButton()->click();
  // An earlier answer is not remembered: the second run asks once more.
  QCOMPARE(dialogs.questions.size(), 2);
  QVERIFY(ReadFile(Temp("originals/c.htm")).starts_with("<!DOCTYPE HTML"));
}

// A cancel is no error: it shows in the status bar, and what was open stays.
void MainWindowTest::cancelledOpenKeepsWhatWasOpen() {
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  const std::string document = ReadFile(kCorpus / "067" / "case-1359292@1.html");
  WriteFile(Temp("list/a.htm"), document);
  WriteFile(Temp("list/b.htm"), document);
  // Just one answer is queued. The first Open takes it, and the second finds the queue empty.
  dialogs.openAnswers.push_back({Path(Temp("list/a.htm")), Path(Temp("list/b.htm"))});
  window.Item(kOpenItem)->trigger();
  QVERIFY(window.OptimizeButton()->isEnabled());
  window.Item(kOpenItem)->trigger();  // cancelled
  QVERIFY(dialogs.messages.isEmpty());
  QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("No file was chosen."));
  QCOMPARE(window.FileList()->count(), 2);
  QVERIFY(window.OptimizeButton()->isEnabled());
  QCOMPARE(window.Label(Control::StatePanel)->text(), QStringLiteral("Status: Ready"));
}

void MainWindowTest::shortcutsAndMnemonics() {
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  // Open and Save are compared with Qt's standard keys, which depend on the platform, while Quit
  // and Help have fixed keys.
  QCOMPARE(window.Item(kOpenItem)->shortcut(), QKeySequence(QKeySequence::Open));
  QCOMPARE(window.Item(kSaveItem)->shortcut(), QKeySequence(QKeySequence::Save));
  QCOMPARE(window.Item(kQuitItem)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  QCOMPARE(window.Item(kHelpItem)->shortcut(), QKeySequence(Qt::Key_F1));
  QVERIFY(window.OptimizeButton()->toolTip().contains(QStringLiteral("Ctrl+Return")));
  // An ampersand in the text marks the letter that Alt selects. Menus are looked up through Item
  // just like the commands in them.
  for (MenuItem item : {kFileMenu, kOpenItem, kSaveItem, kQuitItem, kLanguageMenu, kBatchOptionsMenu, kFormattingMenu,
                        kHelpMenu, kAboutItem}) {
    QVERIFY2(window.Item(item)->text().contains('&'), qPrintable(window.Item(item)->text()));
  }
  QCOMPARE(window.Item(kSaveItem)->text(), QStringLiteral("&Save As..."));
  window.show();
  window.activateWindow();
  // Qt delivers shortcuts to the active window, so the key clicks below would be lost if they were
  // sent before activation.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  const std::string document = ReadFile(kCorpus / "067" / "case-1359292@1.html");
  WriteFile(Temp("keys/a.htm"), document);
  dialogs.openAnswers.push_back({Path(Temp("keys/a.htm"))});
  // The keys build on each other: Ctrl+O loads the page, Ctrl+Return optimizes it, and only then
  // is Save enabled for Ctrl+S. Ctrl+Q comes last because it closes the window.
  QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(window.windowTitle(), QString::fromUtf8("a.htm \u2014 Velldoc v2.0"));
  QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
  QCOMPARE(window.Label(Control::StatePanel)->text(), QStringLiteral("Status: Done"));
  dialogs.saveAnswers.push_back(Path(Temp("keys/out.htm")));
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  QVERIFY(fs::exists(Temp("keys/out.htm")));
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  QVERIFY(!window.isVisible());
}

void MainWindowTest::droppedFilesOpen() {
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  QVERIFY(window.acceptDrops());
  const std::string document = ReadFile(kCorpus / "067" / "case-1359292@1.html");
  WriteFile(Temp("drop/a.htm"), document);
  WriteFile(Temp("drop/b.htm"), document);
  // Plays a drop in the order Qt sends it: the enter event has to be accepted before a drop can
  // follow. Both events just point to the mime data, which therefore has to live until the second
  // sendEvent returns. QVERIFY returns from the lambda alone, so the slot itself goes on after a
  // failure here.
  const auto drop = [&window](const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &dropped);
  };
  drop({QUrl::fromLocalFile(Path(Temp("drop/a.htm")))});
  QCOMPARE(window.Label(Control::FileNameLabel)->text(), QStringLiteral("File name: a.htm"));
  QVERIFY(window.State().singleDocumentMode);
  // The number of files decides the mode, as it does with the dialog: one opens as a single
  // document, two replace it with a batch list.
  drop({QUrl::fromLocalFile(Path(Temp("drop/a.htm"))), QUrl::fromLocalFile(Path(Temp("drop/b.htm")))});
  QCOMPARE(window.FileList()->count(), 2);
  QCOMPARE(window.Label(Control::ChosenCountLabel)->text(), QStringLiteral("Files chosen: 2"));
}

void MainWindowTest::saveAsSuggestsTheNameAndAddsTheSuffix() {
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  WriteFile(Temp("suggest/report.htm"), ReadFile(kCorpus / "067" / "case-1359292@1.html"));
  // OpenPaths loads the page without a dialog, so no open answer is needed.
  window.OpenPaths({Temp("suggest/report.htm")});
  window.OptimizeButton()->click();
  // The name is given without a suffix, and the window adds .htm before writing: typed becomes
  // typed.htm. The status bar then shows the name really used.
  dialogs.saveAnswers.push_back(Path(Temp("suggest/typed")));
  window.Item(kSaveItem)->trigger();
  // Recorded when the save dialog was asked for: the suggestion is the full path of the page that
  // was opened.
  QCOMPARE(dialogs.saveSuggestion, Path(Temp("suggest/report.htm")));
  QCOMPARE(dialogs.filter, QStringLiteral("Word web pages (*.htm *.html)"));
  QVERIFY(fs::exists(Temp("suggest/typed.htm")));
  QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Saved typed.htm with 0 pictures"));
}

void MainWindowTest::theFolderAndPlaceAreRememberedAcrossARestart() {
  fs::remove_all(Settings().parent_path());
  // Window place, last folder and the UTF-8 choice go to this second file, so velldoc.ini can keep
  // its old format.
  const fs::path state = Temp("state/velldoc-state.ini");
  WriteFile(Temp("remember/a.htm"), ReadFile(kCorpus / "067" / "case-1359292@1.html"));
  {
    ScriptedDialogs dialogs;
    MainWindow window(Settings(), dialogs, state);
    window.show();
    // Larger than the minimum, so that a restored width can be told from a window that merely came
    // up at its smallest size.
    window.setGeometry(40, 50, window.minimumSizeHint().width() + 100, window.minimumSizeHint().height() + 60);
    dialogs.openAnswers.push_back({Path(Temp("remember/a.htm"))});
    window.Item(kOpenItem)->trigger();
    // Closing and then leaving the block ends the first window before the next one reads the state
    // file.
    window.close();
  }
  ScriptedDialogs dialogs;
  MainWindow restarted(Settings(), dialogs, state);
  // No answer is queued, so this Open is cancelled. It is triggered for the folder that the dialog
  // was told to start in.
  restarted.Item(kOpenItem)->trigger();
  QCOMPARE(dialogs.openFolder, Path(Temp("remember")));
  QCOMPARE(restarted.geometry().width(), restarted.minimumSizeHint().width() + 100);
  // Write UTF-8 is kept in the same state file.
  QVERIFY(!restarted.Item(kUtf8Item)->isChecked());
  restarted.Item(kUtf8Item)->trigger();
  ScriptedDialogs third;
  // The window that set the option is still open, so the choice must have been saved when the item
  // was triggered.
  MainWindow again(Settings(), third, state);
  QVERIFY(again.Item(kUtf8Item)->isChecked());
  // velldoc.ini keeps its one line.
  QCOMPARE(ReadFile(Settings()), std::string("Program Velldoc v1.0 *110*\r\n"));
}

void MainWindowTest::aBatchWithAnUnreadableFileEndsWithOneSummary() {
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  window.Item(kPrefixNamesItem)->trigger();
  const std::string document = ReadFile(kCorpus / "067" / "case-1359292@1.html");
  WriteFile(Temp("summary/a.htm"), document);
  // The first 200 bytes of a page that is otherwise good, so it can be read but is refused as
  // HTML. missing.htm is never created, which gives the other kind of failure.
  WriteFile(Temp("summary/cut.htm"), document.substr(0, 200));
  WriteFile(Temp("summary/c.htm"), document);
  // Both bad files stand between the good ones. The presence of opt-c.htm at the end shows that
  // the batch carried on after each failure.
  dialogs.openAnswers.push_back(
      {Path(Temp("summary/a.htm")), Path(Temp("summary/missing.htm")), Path(Temp("summary/cut.htm")),
       Path(Temp("summary/c.htm"))});
  window.Item(kOpenItem)->trigger();
  window.OptimizeButton()->click();
  // Two files failed, yet there is one message, with a reason for each.
  QCOMPARE(dialogs.messages.size(), 1);
  const QString summary = dialogs.messages.first();
  QVERIFY2(summary.startsWith(QStringLiteral("These files were not written:")), qPrintable(summary));
  QVERIFY(summary.contains(QStringLiteral("missing.htm: cannot read")));
  QVERIFY(summary.contains(QStringLiteral("cut.htm: it is not an HTML page")));
  QCOMPARE(window.Label(Control::OptimizedCountLabel)->text(), QStringLiteral("Files optimized: 2"));
  QVERIFY(fs::exists(Temp("summary/opt-c.htm")));
}

// Word's UTF-16 page opens like any other, and Write UTF-8 saves a windows-1251 page in UTF-8.
void MainWindowTest::unicodePagesOpenAndUtf8IsWritten() {
  ScriptedDialogs dialogs;
  // Triggering Write UTF-8 is remembered in the state file, so this slot uses one of its own.
  MainWindow window(Settings(), dialogs, Temp("unicode/state.ini"));
  window.OpenPaths({kCorpus / "041" / "help.html"});
  QVERIFY(dialogs.messages.isEmpty());
  window.OptimizeButton()->click();
  QVERIFY(window.State().currentDocument.find("charset=utf-8") != std::string::npos);
  window.OpenPaths({kCorpus / "002" / "GNU General Public License.html"});
  window.OptimizeButton()->click();
  // Triggered after optimizing and before saving, so the encoding is settled when the file is
  // written and no second run is needed.
  window.Item(kUtf8Item)->trigger();
  dialogs.saveAnswers.push_back(Path(Temp("unicode/gpl.htm")));
  window.Item(kSaveItem)->trigger();
  const std::string written = ReadFile(Temp("unicode/gpl.htm"));
  QVERIFY(written.find("charset=utf-8") != std::string::npos);
  // Together with the check above, this shows that the charset declaration was replaced, not added
  // next to the old one.
  QVERIFY(written.find("charset=windows-1251") == std::string::npos);
}

// A page that is cut short is refused, and the document that was open stays open.
void MainWindowTest::refusedOpenKeepsTheLoadedDocument() {
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  WriteFile(Temp("refused/good.htm"), ReadFile(kCorpus / "067" / "case-1359292@1.html"));
  WriteFile(Temp("refused/cut.htm"), ReadFile(kCorpus / "067" / "case-1359292@1.html").substr(0, 200));
  window.OpenPaths({Temp("refused/good.htm")});
  // The good page has to be open first, so that there is something to lose when the cut one is
  // refused. File name, button and title must all still belong to good.htm afterwards.
  window.OpenPaths({Temp("refused/cut.htm")});
  QCOMPARE(dialogs.messages.size(), 1);
  QVERIFY2(dialogs.messages.first().startsWith(QStringLiteral("This file is not an HTML page")),
           qPrintable(dialogs.messages.first()));
  QCOMPARE(window.Label(Control::FileNameLabel)->text(), QStringLiteral("File name: good.htm"));
  QVERIFY(window.OptimizeButton()->isEnabled());
  QCOMPARE(window.windowTitle(), QString::fromUtf8("good.htm \u2014 Velldoc v2.0"));
}

void MainWindowTest::helpOpensFromTheTopEachTime() {
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  QStringList firstLines;
  // Called with the dialog each time the window shows one. The cast holds because this slot
  // triggers just Help and About, which both use HelpWindow; another kind of dialog here would
  // make it invalid.
  dialogs.onModal = [&firstLines](QDialog& dialog) {
    auto* help = static_cast<HelpWindow*>(&dialog);
    QVERIFY(help->isModal());
    QCOMPARE(help->TextBox()->verticalScrollBar()->value(), 0);
    firstLines << help->TextBox()->toPlainText().section('\n', 0, 0);
    // Leaves the text scrolled to the end and altered, so that the next opening would show it if
    // position or contents were carried over.
    help->TextBox()->verticalScrollBar()->setValue(help->TextBox()->verticalScrollBar()->maximum());
    help->TextBox()->appendPlainText("typed by the user");
  };
  window.Item(kHelpItem)->trigger();
  window.Item(kHelpItem)->trigger();
  window.Item(kAboutItem)->trigger();
  window.Item(kRussianItem)->trigger();
  window.Item(kHelpItem)->trigger();
  window.Item(kAboutItem)->trigger();
  // Five openings: Help twice and About once in English, then each once in Russian. The count also
  // proves that the callback ran each time, since its own checks would not run otherwise.
  QCOMPARE(firstLines.size(), 5);
  // Each language has texts of its own.
  QCOMPARE(firstLines[0], QString(23, ' ') + QStringLiteral("I. Setting up the program."));
  QCOMPARE(firstLines[1], firstLines[0]);
  QCOMPARE(firstLines[2], QString(27, ' ') + QStringLiteral("About Velldoc 2.0."));
  QCOMPARE(firstLines[3], QString(39, ' ') + QString::fromUtf8("I. Настройка программы."));
  QCOMPARE(firstLines[4], QString(40, ' ') + QString::fromUtf8("О программе."));
}

void MainWindowTest::grabsTheWindowForAPerson() {
  // The slot before this one leaves the settings in Russian. Removing them brings the pictures
  // back to the default view.
  fs::remove_all(Settings().parent_path());
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  window.show();
  // Checks just that the picture could be saved; how it looks is left to a person. The relative
  // name puts it in the working directory, where it outlives the temporary folder.
  QVERIFY(window.grab().save(QStringLiteral("main-window-start.png")));
  dialogs.openAnswers.push_back({Path(kCorpus / "002" / "GNU General Public License.html")});
  window.Item(kOpenItem)->trigger();
  window.OptimizeButton()->click();
  QVERIFY(window.grab().save(QStringLiteral("main-window-after-run.png")));
}

// Supplies main with a QApplication and runs the slots. The moc output is included below because
// the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
