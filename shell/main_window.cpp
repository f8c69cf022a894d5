// The main window: its menu, shortcuts and controls, laid out so that they follow the font and the screen.
#include "main_window.hpp"
#include "qt_text.hpp"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QStatusBar>

#include "help_texts.hpp"

namespace velldoc::shell {

namespace fs = std::filesystem;

namespace {

const QColor kHeadingColour(58, 110, 165);  // the classic desktop background
const QColor kFolderColour(128, 0, 128);

// Bold and colour are set on copies of the label's own font and palette, so the rest of the look
// still comes from the parent. Plain text format keeps characters such as "<" in a caption from
// being read as markup.
QLabel* Heading(QWidget* parent) {
  auto* label = new QLabel(parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, kHeadingColour);
  label->setPalette(colours);
  return label;
}

QFrame* SunkenPanel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return panel;
}

}  // namespace

// settingsPath_ is declared before statePath_ and so is initialized first; the default state path
// must therefore be built from the member, as the parameter has already been moved from. With
// "conf/options.ini" and no state path, the state goes to "conf/velldoc-state.ini".
MainWindow::MainWindow(fs::path settingsPath, Dialogs& dialogs, fs::path statePath)
    : settingsPath_(std::move(settingsPath)),
      statePath_(statePath.empty() ? settingsPath_.parent_path() / "velldoc-state.ini" : std::move(statePath)),
      dialogs_(dialogs) {
  // The create calls fill items_ and labels_, which the rest relies on: connectMenu and
  // createShortcuts dereference the items, and loadSettings ends up in showResults, which looks
  // labels up with at() and would throw if one were absent.
  createMenu();
  connectMenu();
  createShortcuts();
  createControls();
  createStatusBar();
  // This puts the texts into the controls, so it comes before loadWindowState, whose smallest size
  // is taken from minimumSizeHint() and depends on those texts.
  loadSettings();
  loadWindowState();
  setAcceptDrops(true);
  showView();
  showTitle();
}

// Items are made without text, as ApplyTexts names them all for the current language. The menus
// own the actions; items_ only points to them by MenuItem.
void MainWindow::createMenu() {
  QMenu* file = menuBar()->addMenu(QString());
  items_[kFileMenu] = file->menuAction();
  items_[kOpenItem] = file->addAction(QString());
  items_[kSaveItem] = file->addAction(QString());
  QMenu* language = file->addMenu(QString());
  items_[kLanguageMenu] = language->menuAction();
  items_[kRussianItem] = language->addAction(QString());
  items_[kEnglishItem] = language->addAction(QString());
  file->addSeparator();
  items_[kQuitItem] = file->addAction(QString());
  QMenu* options = menuBar()->addMenu(QString());
  items_[kBatchOptionsMenu] = options->menuAction();
  // The loops here rely on the enum listing these items without a gap: 7 to 10 for the policies,
  // 12 to 14 for the modes. loadSettings also adds the stored policy or mode to the first item's
  // number, so the order must match those enums too.
  for (int item = kReplaceOldFileItem; item <= kSaveToFolderItem; ++item) items_[item] = options->addAction(QString());
  QMenu* formatting = menuBar()->addMenu(QString());
  items_[kFormattingMenu] = formatting->menuAction();
  for (int item = kMaximumItem; item <= kCleaningItem; ++item) items_[item] = formatting->addAction(QString());
  formatting->addSeparator();
  items_[kUtf8Item] = formatting->addAction(QString());
  items_[kUtf8Item]->setCheckable(true);
  QMenu* help = menuBar()->addMenu(QString());
  items_[kHelpMenu] = help->menuAction();
  items_[kHelpItem] = help->addAction(QString());
  items_[kAboutItem] = help->addAction(QString());
  // A QActionGroup is exclusive by default: checking one item unchecks the others, and clicking
  // the checked one leaves it checked. The items must already exist, so the groups are made last.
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
  connect(items_[kOpenItem], &QAction::triggered, this, &MainWindow::openDocuments);
  connect(items_[kSaveItem], &QAction::triggered, this, &MainWindow::saveDocument);
  connect(items_[kQuitItem], &QAction::triggered, this, &MainWindow::close);
  for (int item : {kRussianItem, kEnglishItem}) {
    // Bound to triggered, which setChecked does not emit. ApplyLanguage and loadSettings can thus
    // check items without starting a command or writing half-loaded settings.
    connect(items_[item], &QAction::triggered, this, [this] {
      ApplyLanguage(Language());
      saveSettings();
    });
  }
  // Stops before kSaveToFolderItem, whose command is chooseSaveFolder. That one asks for the
  // folder first and then saves the settings itself, even when the dialog is cancelled.
  for (int item = kReplaceOldFileItem; item < kSaveToFolderItem; ++item) {
    connect(items_[item], &QAction::triggered, this, &MainWindow::saveSettings);
  }
  connect(items_[kSaveToFolderItem], &QAction::triggered, this, &MainWindow::chooseSaveFolder);
  for (int item = kMaximumItem; item <= kCleaningItem; ++item) {
    connect(items_[item], &QAction::triggered, this, [this] {
      showFormat();
      saveSettings();
    });
  }
  // toggled also fires when code changes the check mark, which is why loadWindowState blocks the
  // item's signals while it restores it. The choice is kept with the window state, not with the
  // settings.
  connect(items_[kUtf8Item], &QAction::toggled, this, [this](bool on) {
    windowState_.utf8 = on;
    saveWindowState();
  });
  // The text is looked up at the click, so it follows a language changed since start-up.
  connect(items_[kHelpItem], &QAction::triggered, this, [this] { showHelpText(HelpText(Language())); });
  connect(items_[kAboutItem], &QAction::triggered, this, [this] { showHelpText(AboutText(Language())); });
}

void MainWindow::createShortcuts() {
  items_[kOpenItem]->setShortcut(QKeySequence::Open);
  items_[kSaveItem]->setShortcut(QKeySequence::Save);
  items_[kQuitItem]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  items_[kHelpItem]->setShortcut(QKeySequence(Qt::Key_F1));
}

void MainWindow::createControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);
  // The window can shrink to what its controls need in the current font, and no further.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  auto* top = new QWidget(central);
  // The stack shows one page at a time, the preview box or the batch view; showView picks which.
  auto* stack = new QStackedLayout(top);
  topStack_ = stack;
  previewBox_ = new QPlainTextEdit(top);
  previewBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
  previewBox_->setReadOnly(true);
  stack->addWidget(previewBox_);
  auto* batch = new QWidget(top);
  auto* batchRow = new QHBoxLayout(batch);
  batchRow->setContentsMargins(0, 0, 0, 0);
  fileList_ = new QListWidget(batch);
  fileList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Stretch 3 against 2 gives the list about three fifths of the width: of 500 pixels, some 300
  // for the list and 200 for the panel, as far as their minimum sizes allow.
  batchRow->addWidget(fileList_, 3);
  // createBatchPanel and createResults take centralWidget() as parent, so setCentralWidget has to
  // come before them. Adding the panel to this row then moves it under the batch page.
  batchRow->addWidget(createBatchPanel(), 2);
  stack->addWidget(batch);
  batchView_ = batch;
  // Only this row has a stretch, so extra height goes to the document or the list while the
  // results and the bottom row keep theirs.
  layout->addWidget(top, 1);
  layout->addWidget(createResults());
  auto* bottom = new QHBoxLayout;
  progressBar_ = new QProgressBar(central);
  // setProgress clamps to the same 0 to 25; change both together.
  progressBar_->setRange(0, 25);
  progressBar_->setTextVisible(false);
  // Half a text line plus 4 pixels: a font 16 pixels high gives a bar of at most 12.
  progressBar_->setMaximumHeight(progressBar_->fontMetrics().height() / 2 + 4);
  optimizeButton_ = new QPushButton(central);
  QFont buttonFont = optimizeButton_->font();
  buttonFont.setBold(true);
  optimizeButton_->setFont(buttonFont);
  connect(optimizeButton_, &QPushButton::clicked, this, &MainWindow::optimize);
  // Ctrl+Return anywhere in the window, the preview box included, as the button would be clicked.
  auto* run = new QAction(this);
  // Qt tells the main Return key from Enter on the keypad, so both are listed.
  run->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  run->setShortcutContext(Qt::WindowShortcut);
  addAction(run);
  connect(run, &QAction::triggered, optimizeButton_, [this] {
    if (optimizeButton_->isEnabled()) optimizeButton_->click();
  });
  bottom->addWidget(progressBar_, 1);
  bottom->addSpacing(optimizeButton_->fontMetrics().averageCharWidth() * 6);
  bottom->addWidget(optimizeButton_);
  layout->addLayout(bottom);
}

QWidget* MainWindow::createResults() {
  auto* group = new QGroupBox(centralWidget());
  auto* row = new QHBoxLayout(group);
  // The heading comes in as a reference to the member pointer, so the caller's beforeHeading_ or
  // afterHeading_ is filled here and ApplyTexts can set its words later.
  const auto column = [this, group](QLabel*& heading, std::initializer_list<Control> controls) {
    QFrame* panel = SunkenPanel(group);
    auto* lines = new QVBoxLayout(panel);
    heading = Heading(panel);
    lines->addWidget(heading, 0, Qt::AlignHCenter);
    for (Control control : controls) {
      auto* label = new QLabel(panel);
      label->setTextFormat(Qt::PlainText);
      // showResults finds the labels through this map, so a new Control value needs an entry
      // before the first showResults.
      labels_[control] = label;
      lines->addWidget(label);
    }
    // The stretch takes up spare height, keeping the lines at the top when the other column is
    // taller.
    lines->addStretch(1);
    return panel;
  };
  row->addWidget(column(beforeHeading_, {Control::FileNameLabel, Control::SizeBeforeLabel, Control::TagCountLabel}));
  row->addWidget(column(afterHeading_, {Control::SizeAfterLabel, Control::RemovedBytesLabel, Control::RemovedTagsLabel}));
  return group;
}

QWidget* MainWindow::createBatchPanel() {
  batchPanel_ = new QFrame(centralWidget());
  batchPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* lines = new QVBoxLayout(batchPanel_);
  batchHeading_ = Heading(batchPanel_);
  lines->addWidget(batchHeading_, 0, Qt::AlignHCenter);
  for (Control control : {Control::ChosenCountLabel, Control::OptimizedCountLabel}) {
    auto* label = new QLabel(batchPanel_);
    label->setTextFormat(Qt::PlainText);
    labels_[control] = label;
    lines->addWidget(label);
  }
  auto* separator = new QFrame(batchPanel_);
  separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  lines->addWidget(separator);
  saveFolderTitle_ = new QLabel(batchPanel_);
  lines->addWidget(saveFolderTitle_, 0, Qt::AlignHCenter);
  auto* folder = new QLabel(batchPanel_);
  folder->setTextFormat(Qt::PlainText);
  folder->setWordWrap(true);
  QFont folderFont = folder->font();
  folderFont.setBold(true);
  folder->setFont(folderFont);
  QPalette colours = folder->palette();
  colours.setColor(QPalette::WindowText, kFolderColour);
  folder->setPalette(colours);
  // showFolder fills this line; its title above is a caption set by ApplyTexts.
  labels_[Control::FolderPathLabel] = folder;
  lines->addWidget(folder);
  lines->addStretch(1);
  return batchPanel_;
}

void MainWindow::createStatusBar() {
  formatPanel_ = new QLabel(this);
  statePanel_ = new QLabel(this);
  for (QLabel* panel : {formatPanel_, statePanel_}) {
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Equal stretch splits the bar between the two panels. They are added as normal widgets, so a
    // temporary showMessage text covers them until it goes.
    statusBar()->addWidget(panel, 1);
  }
  labels_[Control::StatePanel] = statePanel_;
}

QWidget* MainWindow::BatchPanel() const { return batchPanel_; }

// A control without a label gives null, and the lookup adds nothing to the map.
QLabel* MainWindow::Label(Control control) const {
  const auto found = labels_.find(control);
  return found == labels_.end() ? nullptr : found->second;
}

}  // namespace velldoc::shell
