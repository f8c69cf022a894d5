// The main window.
#include "main_window.hpp"
#include "qt_text.hpp"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

#include "code_page.hpp"
#include "document_file.hpp"
#include "folder_ops.hpp"
#include "help_texts.hpp"
#include "help_window.hpp"
#include "labels.hpp"
#include "settings_file.hpp"

namespace velldoc::shell {

namespace fs = std::filesystem;

namespace {

const QColor kHeadingColour(58, 110, 165);   // the classic desktop background
const QColor kFolderColour(128, 0, 128);


QFont LabelFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  return font;
}

// How much wider than the geometry the longest caption of either language needs the labels to be.
double CaptionScale() {
  const QFontMetrics metrics(LabelFont());
  QFont bold = LabelFont();
  bold.setBold(true);
  const QFontMetrics boldMetrics(bold);
  const struct {
    UiText entry;
    const char* sample;
    int width;
    bool heading;
  } captions[] = {{UiText::FileSizeCaption, "1234567 bytes", 225, false},
                  {UiText::TotalSizeCaption, "123456789", 225, false},
                  {UiText::TagCountCaption, "1234567", 225, false},
                  {UiText::TotalTagsCaption, "1234567", 225, false},
                  {UiText::RemovedTagsCaption, "1234567", 225, false},
                  {UiText::TotalRemovedTagsCaption, "1234567", 225, false},
                  {UiText::RemovedBytesCaption, "12345678", 225, false},
                  {UiText::ChosenCountCaption, "1234", 177, false},
                  {UiText::OptimizedCountCaption, "1234", 177, false},
                  {UiText::SaveFolderCaption, "", 105, false},
                  {UiText::BeforeHeadingText, "", 129, true},
                  {UiText::AfterHeadingText, "", 153, true},
                  {UiText::BatchRunState, ":", 129, true}};
  double scale = 1.0;
  for (const auto& caption : captions) {
    for (InterfaceLanguage language : {InterfaceLanguage::Russian, InterfaceLanguage::English}) {
      const QString text = Qt8(Text(language, caption.entry)) + QString::fromLatin1(caption.sample);
      const int needed = (caption.heading ? boldMetrics : metrics).horizontalAdvance(text) + 4;
      scale = std::max(scale, static_cast<double>(needed) / caption.width);
    }
  }
  return std::min(scale, 2.0);
}

}  // namespace

MainWindow::MainWindow(fs::path settingsPath, Dialogs& dialogs)
    : settingsPath_(std::move(settingsPath)), dialogs_(dialogs), scale_(CaptionScale()) {
  setWindowTitle(QStringLiteral("Velldoc v2.0"));
  createMenu();
  connectMenu();
  createControls();
  createStatusBar();
  loadSettings();
  showInitialView();
  move(146, 84);
  setFixedSize(sizeHint());
}

QRect MainWindow::Scaled(int x, int y, int width, int height) const {
  const auto s = [this](int value) { return static_cast<int>(value * scale_ + 0.5); };
  return QRect(s(x), s(y), s(width), s(height));
}

void MainWindow::createMenu() {
  QMenu* file = menuBar()->addMenu(QString());
  items_[kFileMenu] = file->menuAction();
  items_[kOpenItem] = file->addAction(QString());
  items_[kSaveItem] = file->addAction(QString());
  QMenu* language = file->addMenu(QString());
  items_[kLanguageMenu] = language->menuAction();
  items_[kRussianItem] = language->addAction(QString());
  items_[kEnglishItem] = language->addAction(QString());
  QMenu* options = menuBar()->addMenu(QString());
  items_[kBatchOptionsMenu] = options->menuAction();
  for (int item = kReplaceOldFileItem; item <= kSaveToFolderItem; ++item) items_[item] = options->addAction(QString());
  QMenu* formatting = menuBar()->addMenu(QString());
  items_[kFormattingMenu] = formatting->menuAction();
  for (int item = kMaximumItem; item <= kCleaningItem; ++item) items_[item] = formatting->addAction(QString());
  QMenu* help = menuBar()->addMenu(QString());
  items_[kHelpMenu] = help->menuAction();
  items_[kHelpItem] = help->addAction(QString());
  items_[kAboutItem] = help->addAction(QString());
  const auto group = [this](int first, int last) {
    auto* radio = new QActionGroup(this);
    for (int item = first; item <= last; ++item) {
      items_[item]->setCheckable(true);
      radio->addAction(items_[item]);
    }
    return radio;
  };
  languageGroup_ = group(kRussianItem, kEnglishItem);
  policyGroup_ = group(kReplaceOldFileItem, kSaveToFolderItem);
  modeGroup_ = group(kMaximumItem, kCleaningItem);
}

// A radio item is checked by the time its command runs; a checked item runs its command again.
void MainWindow::connectMenu() {
  connect(items_[kOpenItem], &QAction::triggered, this, [this] { commands_.OpenDocuments(); });
  connect(items_[kSaveItem], &QAction::triggered, this, [this] { commands_.SaveDocument(); });
  for (int item : {kRussianItem, kEnglishItem}) {
    connect(items_[item], &QAction::triggered, this, [this] {
      ApplyLanguage(Language());
      showFormat();
      saveSettings();
    });
  }
  for (int item = kReplaceOldFileItem; item < kSaveToFolderItem; ++item) {
    connect(items_[item], &QAction::triggered, this, [this] { saveSettings(); });
  }
  connect(items_[kSaveToFolderItem], &QAction::triggered, this, [this] { chooseSaveFolder(); });
  for (int item = kMaximumItem; item <= kCleaningItem; ++item) {
    connect(items_[item], &QAction::triggered, this, [this] {
      showFormat();
      saveSettings();
    });
  }
  connect(items_[kHelpItem], &QAction::triggered, this, [this] { showHelpText(HelpText()); });
  connect(items_[kAboutItem], &QAction::triggered, this, [this] { showHelpText(AboutText()); });
}

QLabel* MainWindow::addLabel(QWidget* parent, Control control, QRect geometry) {
  auto* label = new QLabel(parent);
  label->setGeometry(geometry);
  label->setFont(LabelFont());
  label->setTextFormat(Qt::PlainText);
  labels_[control] = label;
  return label;
}

QLabel* MainWindow::addHeading(QWidget* parent, QRect geometry) {
  auto* label = new QLabel(parent);
  label->setGeometry(geometry);
  QFont font = LabelFont();
  font.setBold(true);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, kHeadingColour);
  label->setPalette(colours);
  return label;
}

void MainWindow::createControls() {
  auto* central = new QWidget(this);
  central->setFixedSize(Scaled(0, 0, 537, 352).size());
  setCentralWidget(central);
  progressBar_ = new QProgressBar(central);
  progressBar_->setGeometry(Scaled(16, 328, 281, 9));
  progressBar_->setRange(0, 25);
  progressBar_->setTextVisible(false);
  optimizeButton_ = new QPushButton(central);
  optimizeButton_->setGeometry(Scaled(344, 320, 137, 25));
  QFont buttonFont(QStringLiteral("Arial"));
  buttonFont.setBold(true);
  buttonFont.setPixelSize(static_cast<int>(16 * scale_));
  optimizeButton_->setFont(buttonFont);
  connect(optimizeButton_, &QPushButton::clicked, this, [this] { commands_.RunOptimization(); });
  createResults(central);
  previewBox_ = new QPlainTextEdit(central);
  previewBox_->setGeometry(Scaled(0, 8, 537, 177));
  previewBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
  fileList_ = new QListWidget(central);
  fileList_->setGeometry(Scaled(0, 8, 313, 177));
  fileList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  createBatchPanel(central);
}

void MainWindow::createResults(QWidget* central) {
  auto* group = new QGroupBox(central);
  group->setGeometry(Scaled(0, 184, 537, 129));
  auto* before = new QFrame(group);
  before->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  before->setGeometry(Scaled(0, 0, 261, 129));
  auto* after = new QFrame(group);
  after->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  after->setGeometry(Scaled(261, 0, 276, 129));
  beforeHeading_ = addHeading(group, Scaled(80, 32, 129, 17));
  addLabel(group, Control::SizeBeforeLabel, Scaled(8, 80, 241, 17));
  addLabel(group, Control::TagCountLabel, Scaled(8, 104, 241, 17));
  addLabel(group, Control::SizeAfterLabel, Scaled(280, 56, 225, 17));
  addLabel(group, Control::RemovedBytesLabel, Scaled(280, 80, 225, 17));
  addLabel(group, Control::FileNameLabel, Scaled(8, 56, 241, 17));
  afterHeading_ = addHeading(group, Scaled(328, 32, 153, 17));
  addLabel(group, Control::RemovedTagsLabel, Scaled(280, 104, 225, 17));
}

void MainWindow::createBatchPanel(QWidget* central) {
  batchPanel_ = new QFrame(central);
  batchPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  batchPanel_->setGeometry(Scaled(320, 8, 209, 177));
  saveFolderTitle_ = addHeading(batchPanel_, Scaled(45, 117, 105, 17));
  saveFolderTitle_->setFont(LabelFont());
  saveFolderTitle_->setPalette(batchPanel_->palette());
  addLabel(batchPanel_, Control::ChosenCountLabel, Scaled(13, 45, 177, 17));
  addLabel(batchPanel_, Control::OptimizedCountLabel, Scaled(13, 69, 177, 17));
  batchHeading_ = addHeading(batchPanel_, Scaled(37, 13, 129, 17));
  QLabel* folder = addLabel(batchPanel_, Control::FolderPathLabel, Scaled(13, 141, 185, 17));
  QFont folderFont = LabelFont();
  folderFont.setBold(true);
  folderFont.setPixelSize(static_cast<int>(12 * scale_));
  folder->setFont(folderFont);
  QPalette colours = folder->palette();
  colours.setColor(QPalette::WindowText, kFolderColour);
  folder->setPalette(colours);
  auto* separator = new QFrame(batchPanel_);
  separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  separator->setGeometry(Scaled(2, 101, 196, 2));
}

void MainWindow::createStatusBar() {
  formatPanel_ = new QLabel(this);
  statePanel_ = new QLabel(this);
  for (QLabel* panel : {formatPanel_, statePanel_}) {
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->addWidget(panel, 1);
  }
  statusBar()->setSizeGripEnabled(false);
}

}  // namespace velldoc::shell
