// The real main window, offscreen, with its dialogs scripted and its settings in a temporary folder.
#include <QAction>
#include <QLabel>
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

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

QString Path(const fs::path& path) { return QString::fromStdString(path.string()); }

const fs::path kCorpus = fs::path(VELLDOC_CORPUS_DIR) / "docs";

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;
  fs::path Settings() const { return fs::path(folder_.path().toStdString()) / "settings" / "velldoc.ini"; }
  fs::path Temp(const char* name) const { return fs::path(folder_.path().toStdString()) / name; }

 private slots:
  void firstStartIsEnglishApproximateReplace();
  void startUpViewMatchesTheLayout();
  void settingsRoundTrip_data();
  void settingsRoundTrip();
  void optionCommandsWriteTheSettings();
  void saveToFolderCancelledKeepsTheFolder();
  void languageSwitchResetsTheCounts();
  void singleDocumentThroughTheWindowMatchesTheCommandLine();
  void batchUnderEachPolicy();
  void cancelledOpenKeepsTheButton();
  void saveWaitsForAnOptimizedDocument();
  void replacingAsksFirst();
  void helpOpensFromTheTopEachTime();
  void grabsTheWindowForAPerson();
};

void MainWindowTest::firstStartIsEnglishApproximateReplace() {
  fs::remove_all(Settings().parent_path());
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  QVERIFY(window.Item(kEnglishItem)->isChecked());
  QVERIFY(window.Item(kApproximateItem)->isChecked());
  QVERIFY(window.Item(kReplaceOldFileItem)->isChecked());
  QCOMPARE(window.Label(Control::FolderPathLabel)->text(), QString());
  QCOMPARE(ReadFile(Settings()), std::string("Program Velldoc v1.0 *110*\r\n"));
  QCOMPARE(window.windowTitle(), QStringLiteral("Velldoc v2.0"));
  QCOMPARE(window.FormatPanel()->text(), QStringLiteral("Formatting: Drawn near correspondence to original"));
}

void MainWindowTest::startUpViewMatchesTheLayout() {
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  window.show();
  QVERIFY(!window.PreviewBox()->isVisible());
  QVERIFY(window.FileList()->isVisible());
  QVERIFY(window.Widget(Control::BatchPanel)->isVisible());
  QVERIFY(!window.OptimizeButton()->isEnabled());
  QCOMPARE(window.ProgressBar()->value(), 0);
  QCOMPARE(window.ProgressBar()->maximum(), 25);
  QCOMPARE(window.Label(Control::TagCountLabel)->text(), QStringLiteral("Number all tags: "));
  QCOMPARE(window.Label(Control::StatePanel)->text(), QStringLiteral("Condition of the processing: Waiting"));
  QCOMPARE(window.OptimizeButton()->text(), QStringLiteral("Optimize"));
  QCOMPARE(window.Item(kPrefixNamesItem)->text(), QStringLiteral("Prefix \"opt-\" to names of the files"));
  QCOMPARE(window.Item(kHelpMenu)->text(), window.Item(kHelpItem)->text());
  // The arrangement: the file list and batch panel on top, the results below, then progress and button.
  QVERIFY(window.FileList()->geometry().right() < window.Widget(Control::BatchPanel)->geometry().left());
  QVERIFY(window.ProgressBar()->geometry().top() > window.Label(Control::TagCountLabel)->mapTo(&window, QPoint()).y());
  QVERIFY(window.OptimizeButton()->geometry().left() > window.ProgressBar()->geometry().right());
  QCOMPARE(window.minimumSize(), window.maximumSize());
  // No caption of either language is clipped.
  for (InterfaceLanguage language : {InterfaceLanguage::Russian, InterfaceLanguage::English}) {
    window.ApplyLanguage(language);
    for (Control control : {Control::TagCountLabel, Control::RemovedTagsLabel, Control::OptimizedCountLabel}) {
      QLabel* label = window.Label(control);
      QVERIFY2(label->fontMetrics().horizontalAdvance(label->text() + "1234567") <= label->width(),
               qPrintable(label->text()));
    }
  }
}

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
  QTest::newRow("out of range") << QByteArray("x*999") << 1 << 2 << 3 << QByteArray("Program Velldoc v1.0 *123*\r\n");
  QTest::newRow("empty file") << QByteArray("") << 1 << 2 << 3 << QByteArray("Program Velldoc v1.0 *123*\r\n");
  QTest::newRow("second line") << QByteArray("Other header*102*D:\\a\r\nb\r\n") << 1 << 0 << 2
                               << QByteArray("Program Velldoc v1.0 *102*D:\\a\r\nb\r\n");
  QTest::newRow("lf line end") << QByteArray("*101*/srv/web\n") << 1 << 0 << 1
                               << QByteArray("Program Velldoc v1.0 *101*/srv/web\n\r\n");
}

void MainWindowTest::settingsRoundTrip() {
  QFETCH(QByteArray, file);
  QFETCH(int, language);
  QFETCH(int, mode);
  QFETCH(int, policy);
  QFETCH(QByteArray, rewritten);
  WriteFile(Settings(), file.toStdString());
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  QCOMPARE(static_cast<int>(window.Language()), language);
  QCOMPARE(static_cast<int>(window.CheckedMode()), mode);
  QCOMPARE(static_cast<int>(window.CheckedPolicy()), policy);
  QCOMPARE(ReadFile(Settings()), rewritten.toStdString());
}

void MainWindowTest::optionCommandsWriteTheSettings() {
  fs::remove_all(Settings().parent_path());
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  window.Item(kCleaningItem)->trigger();
  QCOMPARE(window.FormatPanel()->text(), QStringLiteral("Formatting: Clear of documents"));
  window.Item(kPrefixNamesItem)->trigger();
  window.Item(kRussianItem)->trigger();
  QCOMPARE(window.FormatPanel()->text(), QString::fromUtf8("Формат: Очистка документа"));
  QCOMPARE(window.OptimizeButton()->text(), QString::fromUtf8("Оптимизировать"));
  QCOMPARE(ReadFile(Settings()), std::string("Program Velldoc v1.0 *022*\r\n"));
  window.Item(kRussianItem)->trigger();  // a checked item runs its command again
  QVERIFY(window.Item(kRussianItem)->isChecked());
  dialogs.folderAnswers.push_back(QString::fromUtf8("/srv/Сайт"));
  window.Item(kSaveToFolderItem)->trigger();
  QCOMPARE(window.Label(Control::FolderPathLabel)->text(), QString::fromUtf8("/srv/Сайт"));
  QCOMPARE(ReadFile(Settings()), std::string("Program Velldoc v1.0 *023*/srv/\xD1\xE0\xE9\xF2\r\n"));
  ScriptedDialogs again;
  MainWindow restarted(Settings(), again);
  QVERIFY(restarted.Item(kRussianItem)->isChecked());
  QVERIFY(restarted.Item(kSaveToFolderItem)->isChecked());
  QCOMPARE(restarted.Label(Control::FolderPathLabel)->text(), QString::fromUtf8("/srv/Сайт"));
}

void MainWindowTest::saveToFolderCancelledKeepsTheFolder() {
  WriteFile(Settings(), "*110*/old\r\n");
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  window.Item(kSaveToFolderItem)->trigger();
  QVERIFY(window.Item(kSaveToFolderItem)->isChecked());
  QCOMPARE(window.Label(Control::FolderPathLabel)->text(), QStringLiteral("/old"));
  QCOMPARE(ReadFile(Settings()), std::string("Program Velldoc v1.0 *113*/old\r\n"));
}

void MainWindowTest::languageSwitchResetsTheCounts() {
  fs::remove_all(Settings().parent_path());
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  dialogs.openAnswers.push_back({Path(kCorpus / "002" / "GNU General Public License.html")});
  window.Item(kOpenItem)->trigger();
  window.OptimizeButton()->click();
  QVERIFY(window.Label(Control::TagCountLabel)->text().startsWith("Number all tags: 2"));
  const QString folder = window.Label(Control::FolderPathLabel)->text();
  window.Item(kRussianItem)->trigger();
  QCOMPARE(window.Label(Control::TagCountLabel)->text(), QString::fromUtf8("Число тегов: "));
  QCOMPARE(window.Label(Control::StatePanel)->text(), QString::fromUtf8("Состояние: Ожидание"));
  QCOMPARE(window.Label(Control::FolderPathLabel)->text(), folder);
}

void MainWindowTest::singleDocumentThroughTheWindowMatchesTheCommandLine() {
  fs::remove_all(Settings().parent_path());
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
  QCOMPARE(window.Label(Control::StatePanel)->text(), QStringLiteral("Condition of the processing: Optimize Finished"));
  fs::create_directories(Temp("gui"));
  dialogs.saveAnswers.push_back(Path(Temp("gui") / "result.htm"));
  window.Item(kSaveItem)->trigger();
  fs::create_directories(Temp("cli"));
  const std::string command = std::string("'") + VELLDOC_CLI_PATH + "' --mode maximum '" + source.string() + "' -o '" +
                              (Temp("cli") / "result.htm").string() + "' >/dev/null";
  QCOMPARE(std::system(command.c_str()), 0);
  QCOMPARE(ReadFile(Temp("gui") / "result.htm"), ReadFile(Temp("cli") / "result.htm"));
  QVERIFY(fs::exists(Temp("gui") / "result" / "image001.png") || !fs::is_empty(Temp("gui") / "result"));
}

void MainWindowTest::batchUnderEachPolicy() {
  const std::string document = ReadFile(kCorpus / "067" / "case-1359292@1.html");
  for (MenuItem policy : {kReplaceOldFileItem, kPrefixNamesItem, kSaveToFolderItem, kSaveEachSeparatelyItem}) {
    QTemporaryDir batch;
    const fs::path in = fs::path(batch.path().toStdString()) / "in";
    QStringList files;
    for (const char* name : {"a.htm", "b.htm"}) {
      WriteFile(in / name, document);
      files << Path(in / name);
    }
    ScriptedDialogs dialogs;
    dialogs.folderAnswers.push_back(Path(fs::path(batch.path().toStdString()) / "out"));
    fs::create_directories(fs::path(batch.path().toStdString()) / "out");
    dialogs.saveAnswers = {Path(in / "each-a.htm"), QString()};
    MainWindow window(Settings(), dialogs);
    window.Item(policy)->trigger();
    dialogs.openAnswers.push_back(files);
    window.Item(kOpenItem)->trigger();
    QCOMPARE(window.FileList()->count(), 2);
    QVERIFY(window.OptimizeButton()->isEnabled());
    window.OptimizeButton()->click();
    QVERIFY(!window.OptimizeButton()->isEnabled());
    QCOMPARE(window.Label(Control::OptimizedCountLabel)->text(), QStringLiteral("Optimized files: 2"));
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
  dialogs.saveAnswers.push_back(Path(Temp("keep/precious.htm")));
  QVERIFY(!window.Item(kSaveItem)->isEnabled());
  window.Item(kSaveItem)->trigger();
  const fs::path source = kCorpus / "067" / "case-1359292@1.html";
  dialogs.openAnswers.push_back({Path(source)});
  window.Item(kOpenItem)->trigger();
  QVERIFY(!window.Item(kSaveItem)->isEnabled());
  window.Item(kSaveItem)->trigger();
  QCOMPARE(ReadFile(Temp("keep/precious.htm")), std::string("precious"));
  QCOMPARE(dialogs.saveAnswers.size(), std::size_t{1});  // no dialog was shown
  window.OptimizeButton()->click();
  QVERIFY(window.Item(kSaveItem)->isEnabled());
  window.Item(kSaveItem)->trigger();
  QVERIFY(ReadFile(Temp("keep/precious.htm")).starts_with("<!DOCTYPE HTML"));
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
  dialogs.confirmAnswers.push_back(false);
  window.OptimizeButton()->click();
  QCOMPARE(dialogs.questions.size(), 1);
  QVERIFY(dialogs.questions.first().contains(QStringLiteral("Replace 3 original files")));
  QCOMPARE(ReadFile(Temp("originals/a.htm")), document);
  QVERIFY(window.OptimizeButton()->isEnabled());
  dialogs.confirmAnswers.push_back(true);
  window.OptimizeButton()->click();
  QCOMPARE(dialogs.questions.size(), 2);
  QVERIFY(ReadFile(Temp("originals/c.htm")).starts_with("<!DOCTYPE HTML"));
}

void MainWindowTest::cancelledOpenKeepsTheButton() {
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  const std::string document = ReadFile(kCorpus / "067" / "case-1359292@1.html");
  WriteFile(Temp("list/a.htm"), document);
  WriteFile(Temp("list/b.htm"), document);
  dialogs.openAnswers.push_back({Path(Temp("list/a.htm")), Path(Temp("list/b.htm"))});
  window.Item(kOpenItem)->trigger();
  QVERIFY(window.OptimizeButton()->isEnabled());
  window.Item(kOpenItem)->trigger();  // cancelled
  QCOMPARE(dialogs.messages.last(), QStringLiteral("You do not Chose"));
  QCOMPARE(window.FileList()->count(), 0);
  QVERIFY(window.OptimizeButton()->isEnabled());
  window.OptimizeButton()->click();  // an empty batch
  QVERIFY(!window.OptimizeButton()->isEnabled());
  QCOMPARE(window.Label(Control::StatePanel)->text(), QStringLiteral("Condition of the processing: Optimize Finished"));
}

void MainWindowTest::helpOpensFromTheTopEachTime() {
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  QStringList firstLines;
  dialogs.onModal = [&firstLines](QDialog& dialog) {
    auto* help = static_cast<HelpWindow*>(&dialog);
    QVERIFY(help->isModal());
    QCOMPARE(help->TextBox()->verticalScrollBar()->value(), 0);
    firstLines << help->TextBox()->toPlainText().section('\n', 0, 0);
    help->TextBox()->verticalScrollBar()->setValue(help->TextBox()->verticalScrollBar()->maximum());
    help->TextBox()->appendPlainText("typed by the user");
  };
  window.Item(kHelpItem)->trigger();
  window.Item(kHelpItem)->trigger();
  window.Item(kAboutItem)->trigger();
  QCOMPARE(firstLines.size(), 3);
  QCOMPARE(firstLines[0], QString(39, ' ') + QString::fromUtf8("I. Настройка программы."));
  QCOMPARE(firstLines[1], firstLines[0]);
  QCOMPARE(firstLines[2], QString(40, ' ') + QString::fromUtf8("О программе."));
}

void MainWindowTest::grabsTheWindowForAPerson() {
  fs::remove_all(Settings().parent_path());
  ScriptedDialogs dialogs;
  MainWindow window(Settings(), dialogs);
  window.show();
  QVERIFY(window.grab().save(QStringLiteral("main-window-start.png")));
  dialogs.openAnswers.push_back({Path(kCorpus / "002" / "GNU General Public License.html")});
  window.Item(kOpenItem)->trigger();
  window.OptimizeButton()->click();
  QVERIFY(window.grab().save(QStringLiteral("main-window-after-run.png")));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
