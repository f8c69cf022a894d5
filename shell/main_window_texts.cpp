// The main window's texts in the current language.
#include <QAction>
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
    UiText::HelpMenuText,           UiText::HelpMenuText,           UiText::AboutMenuText};

// Menu texts show "&" as itself, not as a shortcut mark.
QString MenuText(std::string_view text) { return Qt8(text).replace(QStringLiteral("&"), QStringLiteral("&&")); }

}  // namespace

void MainWindow::ApplyLanguage(InterfaceLanguage language) {
  items_[language == InterfaceLanguage::Russian ? kRussianItem : kEnglishItem]->setChecked(true);
  ApplyTexts();
}

void MainWindow::ApplyTexts() {
  for (int item = 0; item < kMenuItemCount; ++item) items_[item]->setText(MenuText(Text(kItemTexts[item])));
  formatPanel_->setText(Qt8(Text(UiText::FormatPrefix)));
  statePanel_->setText(Qt8(Text(UiText::StatePrefix)) + Qt8(Text(UiText::WaitingState)));
  const std::pair<Control, UiText> captions[] = {
      {Control::FileNameLabel, UiText::FileNameCaption},         {Control::SizeBeforeLabel, UiText::FileSizeCaption},
      {Control::TagCountLabel, UiText::TagCountCaption},         {Control::SizeAfterLabel, UiText::FileSizeCaption},
      {Control::RemovedTagsLabel, UiText::RemovedTagsCaption},   {Control::RemovedBytesLabel, UiText::RemovedBytesCaption},
      {Control::ChosenCountLabel, UiText::ChosenCountCaption},   {Control::OptimizedCountLabel, UiText::OptimizedCountCaption}};
  for (const auto& [control, caption] : captions) labels_.at(control)->setText(Qt8(Text(caption)));
  batchHeading_->setText(Qt8(Text(UiText::BatchRunState)) + QStringLiteral(":"));
  saveFolderTitle_->setText(Qt8(Text(UiText::SaveFolderCaption)));
  afterHeading_->setText(Qt8(Text(UiText::AfterHeadingText)));
  beforeHeading_->setText(Qt8(Text(UiText::BeforeHeadingText)));
  optimizeButton_->setText(Qt8(Text(UiText::OptimizeButtonText)));
}

void MainWindow::showFormat() {
  const UiText names[] = {UiText::MaximumModeName, UiText::ApproximateModeName, UiText::CleaningModeName};
  formatPanel_->setText(Qt8(Text(UiText::FormatPrefix)) + Qt8(Text(names[static_cast<int>(CheckedMode())])));
}

}  // namespace velldoc::shell
