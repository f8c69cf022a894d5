// The main window's texts in the current language.
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

#include "main_window.hpp"
#include "qt_text.hpp"

namespace velldoc::shell {

namespace {

constexpr UiText kItemTexts[kMenuItemCount] = {
    UiText::FileMenuText,           UiText::OpenMenuText,           UiText::SaveMenuText,
    UiText::LanguageMenuText,       UiText::RussianMenuText,        UiText::EnglishMenuText,
    UiText::BatchOptionsMenuText,   UiText::ReplaceOldFileMenuText, UiText::SaveEachSeparatelyMenuText,
    UiText::PrefixNamesMenuText,    UiText::SaveToFolderMenuText,   UiText::FormattingMenuText,
    UiText::MaximumModeName,        UiText::ApproximateModeName,    UiText::CleaningModeName,
    UiText::HelpMenuText,           UiText::HelpItemText,           UiText::AboutMenuText,
    UiText::QuitMenuText,           UiText::Utf8MenuText};

// A "&" marks the mnemonic in the texts that have one; in the others ("opt-" names) there is none, and a
// lone "&" would be taken for one.
QString MenuText(UiText entry, std::string_view text) {
  const bool marked = entry != UiText::PrefixNamesMenuText && entry != UiText::MaximumModeName &&
                      entry != UiText::ApproximateModeName && entry != UiText::CleaningModeName;
  return marked ? Qt8(text) : Qt8(text).replace(QStringLiteral("&"), QStringLiteral("&&"));
}

}  // namespace

void MainWindow::ApplyLanguage(InterfaceLanguage language) {
  items_[language == InterfaceLanguage::Russian ? kRussianItem : kEnglishItem]->setChecked(true);
  ApplyTexts();
}

// What is shown (the file name, the sizes, the counts) stays; only its words change.
void MainWindow::ApplyTexts() {
  for (int item = 0; item < kMenuItemCount; ++item) {
    items_[item]->setText(MenuText(kItemTexts[item], velldoc::Text(Language(), kItemTexts[item])));
  }
  batchHeading_->setText(Qt8(Text(UiText::BatchRunState)) + QStringLiteral(":"));
  saveFolderTitle_->setText(Qt8(Text(UiText::SaveFolderCaption)));
  afterHeading_->setText(Qt8(Text(UiText::AfterHeadingText)));
  beforeHeading_->setText(Qt8(Text(UiText::BeforeHeadingText)));
  optimizeButton_->setText(Qt8(Text(UiText::OptimizeButtonText)));
  optimizeButton_->setToolTip(QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText));
  showFormat();
  showResults();
}

void MainWindow::showFormat() {
  const UiText names[] = {UiText::MaximumModeName, UiText::ApproximateModeName, UiText::CleaningModeName};
  formatPanel_->setText(Qt8(Text(UiText::FormatPrefix)) + Qt8(Text(names[static_cast<int>(CheckedMode())])));
}

}  // namespace velldoc::shell
