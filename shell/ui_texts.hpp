// The interface texts of both languages: every fixed text that the window, its message boxes and the
// command line show. Stored as UTF-8.
#pragma once

#include <string>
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
  QuitMenuText,
  HelpItemText,
  FileFilter,
  SavedStatus,  // "%1" the file name, "%2" the number of pictures copied
  PicturesNotCopiedMessage,
  DropOneFolderMessage,
  OpenFailedMessage,
  Utf8MenuText,
  kCount
};

// Texts with "&" mark the mnemonic of a menu; "%1" and "%2" are filled in by Filled.
// The entry's text in the language, exactly as the window shows it (trailing blanks included; the line
// breaks of a message are CR LF). Some English entries are empty.
std::string_view Text(InterfaceLanguage language, UiText entry);

// The entry's text with "%1" (and "%2") replaced by the values.
std::string Filled(InterfaceLanguage language, UiText entry, std::string_view first, std::string_view second = {});

}  // namespace velldoc
