// The interface texts of both languages: every fixed text that the window, its message boxes and the
// command line show. Stored as UTF-8.
#pragma once

#include <string_view>

namespace velldoc {

enum class InterfaceLanguage { Russian = 0, English = 1 };

enum class UiText {
  FileNameCaption,
  FileSizeCaption,
  TagCountCaption,
  RemovedTagsCaption,
  WaitingState,
  RemovedBytesCaption,
  FileMenuText,
  OpenMenuText,
  SaveMenuText,
  LanguageMenuText,
  RussianMenuText,
  EnglishMenuText,
  OptimizeButtonText,
  BatchRunState,
  FormattingMenuText,
  MaximumModeName,
  ApproximateModeName,
  CleaningModeName,
  BatchOptionsMenuText,
  ChoosingFilesState,
  ReplaceOldFileMenuText,
  SaveEachSeparatelyMenuText,
  PrefixNamesMenuText,
  SaveToFolderMenuText,
  HelpMenuText,
  AboutMenuText,
  ChosenCountCaption,
  OptimizedCountCaption,
  SaveFolderCaption,
  BeforeHeadingText,
  AfterHeadingText,
  BytesUnit,
  NotHtmlMessage,
  NotWordMessage,
  NoBodyMessage,
  FormatPrefix,
  StatePrefix,
  NothingChosenMessage,
  FinishedState,
  SingleRunState,
  TotalTagsCaption,
  TotalRemovedTagsCaption,
  TotalSizeCaption,
  // Beyond the window's fixed texts: what the commands tell when a file is not written.
  NotWrittenMessage,
  SaveFailedMessage,
  ReplaceQuestion,  // "%1" stands for the number of files
  kCount
};

// The entry's text in the language, exactly as the window shows it (trailing blanks included; the line
// breaks of a message are CR LF). Some English entries are empty.
std::string_view Text(InterfaceLanguage language, UiText entry);

}  // namespace velldoc
