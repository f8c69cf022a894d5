// The two sets of interface texts.
#include "ui_texts.hpp"

#include <array>
#include <cstddef>

namespace velldoc {

namespace {

// Holds each interface text in Russian and English and hands out one by language and entry. The
// table is indexed directly by the enum's value, with no search, so its rows must follow the enum
// exactly. Two compile-time checks keep that rule, one on the number of rows and one on their
// order, and the lookup at the end relies on both.
struct TextPair {
  UiText entry;
  std::string_view russian;
  std::string_view english;
};

// A new text needs an enumerator before kCount and a row at the same position here. Captions end
// in a blank because callers append the value straight after them, as in "File size: " followed by
// 120.
constexpr TextPair kTexts[] = {
    {UiText::FileNameCaption, "Имя файла: ", "File name: "},
    {UiText::FileSizeCaption, "Размер файла: ", "File size: "},
    {UiText::TagCountCaption, "Число тегов: ", "Number all tags: "},
    {UiText::RemovedTagsCaption, "Число удаленных тегов: ", "Remote all tags: "},
    {UiText::WaitingState, "Ожидание", "Waiting"},
    {UiText::RemovedBytesCaption, "Удалено байт: ", "Remote bytes: "},
    {UiText::FileMenuText, "Файл", "File"},
    {UiText::OpenMenuText, "Открыть", "Open file"},
    {UiText::SaveMenuText, "Сохранить", "Save file"},
    {UiText::LanguageMenuText, "Язык", "Language"},
    {UiText::RussianMenuText, "Русский", "Russian"},
    {UiText::EnglishMenuText, "Английский", "English"},
    {UiText::OptimizeButtonText, "Оптимизировать", "Optimize"},
    {UiText::BatchRunState, "Пакетная обработка", "Packet processing"},
    {UiText::FormattingMenuText, "Форматирование", "Formatting"},
    {UiText::MaximumModeName, "Максимал. соответствие оригиналу", "Maximum correspondence to original"},
    {UiText::ApproximateModeName, "Приближ. соответствие оригиналу", "Drawn near correspondence to original"},
    {UiText::CleaningModeName, "Очистка документа", "Clear of documents"},
    {UiText::BatchOptionsMenuText, "Опции пакетного режима", "Options of the packet mode"},
    {UiText::ChoosingFilesState, "Выбор файлов", "Files is Chose"},
    {UiText::ReplaceOldFileMenuText, "Замена старого файла новым", "Change the old file new"},
    {UiText::SaveEachSeparatelyMenuText, "Сохранять каждый файл отдельно", "Save each file individually"},
    {UiText::PrefixNamesMenuText, "Добавлять приставку \"opt-\" к именам", "Prefix \"opt-\" to names of the files"},
    {UiText::SaveToFolderMenuText, "Сохранять в другую папку пакетом", "Save in other directory by package"},
    {UiText::HelpMenuText, "Помощь", "Help"},
    {UiText::AboutMenuText, "О программе", "About program"},
    {UiText::ChosenCountCaption, "Выбрано файлов: ", "Files is Chose: "},
    {UiText::OptimizedCountCaption, "Оптимизировано файлов: ", "Optimized files: "},
    {UiText::SaveFolderCaption, "Сохранять в папку: ", "Save in directory: "},
    {UiText::BeforeHeadingText, "До обработки:", "Before processing:"},
    {UiText::AfterHeadingText, "После обработки:", "After processing:"},
    {UiText::BytesUnit, "байт", "bytes"},
    {UiText::NotHtmlMessage, "Этот файл не является файлом HTML\r\nили испорчен! Загрузите файл HTML!",
     "This file is not a file HTML\r\nor spoiled! Load file HTML!"},
    {UiText::NotWordMessage,
     "Этот файл не является документом Microsoft Word!\r\nРезультат обработки может быть непредсказуем!",
     "This file is not a document Microsoft Word!\r\nResult of the processing can be unknown!"},
    {UiText::NoBodyMessage, "Внимание!\r\nЛибо Вы не открыли файл,\r\nлибо это не HTML файл!",
     "Attention!\r\nYou have not opened the file,\r\n or this not HTML file!"},
    {UiText::FormatPrefix, "Формат: ", "Formatting: "},
    {UiText::StatePrefix, "Состояние: ", "Condition of the processing: "},
    {UiText::NothingChosenMessage, "Вы ничего не выбрали!", "You do not Chose"},
    {UiText::FinishedState, "Обработка закончена", "Optimize Finished"},
    {UiText::SingleRunState, "Одиночная обработка", "Processing"},
    {UiText::TotalTagsCaption, "Общее чмсло тегов: ", ""},
    {UiText::TotalRemovedTagsCaption, "Общее число удаленных тегов: ", ""},
    {UiText::TotalSizeCaption, "Общий размер файлов: ", ""},
    {UiText::NotWrittenMessage, "Эти файлы не записаны:", "These files were not written:"},
    {UiText::SaveFailedMessage, "Документ не сохранен:", "The document was not saved:"},
    {UiText::ReplaceQuestion,
     "Заменить исходные файлы (%1) их оптимизированными версиями?\r\nОтменить это будет нельзя.",
     "Replace %1 original files with their optimized versions?\r\nThis cannot be undone."},
};

// kCount comes last in the enum, so its value is the number of real entries, 46 here. The order
// check alone would miss an absent last row, since the 45 rows before it would still match their
// indexes.
static_assert(std::size(kTexts) == static_cast<std::size_t>(UiText::kCount), "every entry has its texts");

// Evaluated by the compiler, so a misplaced row stops the build rather than showing a wrong text
// at run time.
constexpr bool InEntryOrder() {
  for (std::size_t i = 0; i < std::size(kTexts); ++i) {
    // If the rows of WaitingState (4) and RemovedBytesCaption (5) were swapped, the count would
    // still be right, but at i = 4 the entry would be 5 and the result false.
    if (static_cast<std::size_t>(kTexts[i].entry) != i) return false;
  }
  return true;
}
static_assert(InEntryOrder(), "the table lists the entries in their enum order");

}  // namespace

// The returned view points into a string literal, so it stays valid for the whole run and callers
// may keep it without copying.
std::string_view Text(InterfaceLanguage language, UiText entry) {
  // entry must be a real text: kCount, or a number cast from outside the enum, would index past
  // the table.
  const TextPair& pair = kTexts[static_cast<std::size_t>(entry)];
  // Any language value other than Russian gets the English text.
  return language == InterfaceLanguage::Russian ? pair.russian : pair.english;
}

}  // namespace velldoc
