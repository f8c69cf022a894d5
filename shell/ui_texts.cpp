// The two sets of interface texts.
#include "ui_texts.hpp"

#include <array>
#include <utility>
#include <cstddef>

namespace velldoc {

namespace {

// Holds the interface texts as a constant table with a row for each UiText entry and a column for
// each language. Text turns an entry into a row by its enum value alone, without a search, and
// picks the column by the language. Filled starts from what Text returns and puts values in place
// of the marks in a copy of it. The lookup rests on the table having the enum's length and order,
// and two compile-time checks hold it to both. The table never changes, so calls share no state
// that could go stale.
struct TextPair {
  UiText entry;
  std::string_view russian;
  std::string_view english;
};

// A new entry needs a row at the same position as in UiText, with both texts. The "&", "%1", CR LF
// and trailing blanks are part of a text and must survive a change of its wording, in both
// languages.
constexpr TextPair kTexts[] = {
    {UiText::FileNameCaption, "Имя файла: ", "File name: "},
    {UiText::FileSizeCaption, "Размер файла: ", "File size: "},
    {UiText::TagCountCaption, "Число тегов: ", "Tags: "},
    {UiText::RemovedTagsCaption, "Число удаленных тегов: ", "Tags removed: "},
    {UiText::WaitingState, "Ожидание", "Ready"},
    {UiText::RemovedBytesCaption, "Удалено байт: ", "Bytes removed: "},
    {UiText::FileMenuText, "&Файл", "&File"},
    {UiText::OpenMenuText, "&Открыть...", "&Open..."},
    {UiText::SaveMenuText, "&Сохранить...", "&Save As..."},
    {UiText::LanguageMenuText, "&Язык", "&Language"},
    {UiText::RussianMenuText, "&Русский", "&Russian"},
    {UiText::EnglishMenuText, "&Английский", "&English"},
    {UiText::OptimizeButtonText, "Оптимизировать", "Optimize"},
    {UiText::BatchRunState, "Пакетная обработка", "Batch processing"},
    {UiText::FormattingMenuText, "Ф&орматирование", "F&ormatting"},
    {UiText::MaximumModeName, "Максимал. соответствие оригиналу", "Maximum: closest to the original"},
    {UiText::ApproximateModeName, "Приближ. соответствие оригиналу", "Approximate: paragraph styles"},
    {UiText::CleaningModeName, "Очистка документа", "Cleaning: smallest page"},
    {UiText::BatchOptionsMenuText, "&Опции пакетного режима", "&Batch"},
    {UiText::ChoosingFilesState, "Выбор файлов", "Choosing files"},
    {UiText::ReplaceOldFileMenuText, "Замена старого файла новым", "Replace the originals"},
    {UiText::SaveEachSeparatelyMenuText, "Сохранять каждый файл отдельно", "Ask where to save each file"},
    {UiText::PrefixNamesMenuText, "Добавлять приставку \"opt-\" к именам", "Save beside them as opt-NAME"},
    {UiText::SaveToFolderMenuText, "Сохранять в другую папку пакетом", "Save all into another folder"},
    {UiText::HelpMenuText, "&Помощь", "&Help"},
    {UiText::AboutMenuText, "О &программе", "&About Velldoc"},
    {UiText::ChosenCountCaption, "Выбрано файлов: ", "Files chosen: "},
    {UiText::OptimizedCountCaption, "Оптимизировано файлов: ", "Files optimized: "},
    {UiText::SaveFolderCaption, "Сохранять в папку: ", "Save into folder: "},
    {UiText::BeforeHeadingText, "До обработки:", "Before:"},
    {UiText::AfterHeadingText, "После обработки:", "After:"},
    {UiText::BytesUnit, "байт", "bytes"},
    {UiText::NotHtmlMessage, "Этот файл не является файлом HTML\r\nили испорчен! Загрузите файл HTML!",
     "This file is not an HTML page, or it is damaged.\r\nOpen a web page that Word saved."},
    {UiText::NotWordMessage,
     "Этот файл не является документом Microsoft Word!\r\nРезультат обработки может быть непредсказуем!",
     "Microsoft Word did not write this page.\r\nThe result may not be what you expect."},
    {UiText::NoBodyMessage, "Внимание!\r\nЛибо Вы не открыли файл,\r\nлибо это не HTML файл!",
     "This page has no body.\r\nOpen a web page that Word saved."},
    {UiText::FormatPrefix, "Формат: ", "Mode: "},
    {UiText::StatePrefix, "Состояние: ", "Status: "},
    {UiText::NothingChosenMessage, "Вы ничего не выбрали!", "No file was chosen."},
    {UiText::FinishedState, "Обработка закончена", "Done"},
    {UiText::SingleRunState, "Одиночная обработка", "Optimizing"},
    {UiText::TotalTagsCaption, "Общее число тегов: ", "Tags in all: "},
    {UiText::TotalRemovedTagsCaption, "Общее число удаленных тегов: ", "Tags removed in all: "},
    {UiText::TotalSizeCaption, "Общий размер файлов: ", "Size of all files: "},
    {UiText::NotWrittenMessage, "Эти файлы не записаны:", "These files were not written:"},
    {UiText::SaveFailedMessage, "Документ не сохранен:", "The document was not saved:"},
    {UiText::ReplaceQuestion,
     "Заменить исходные файлы (%1) их оптимизированными версиями?\r\nОтменить это будет нельзя.",
     "Replace %1 original files with their optimized versions?\r\nThis cannot be undone."},
    {UiText::QuitMenuText, "В&ыход", "&Quit"},
    {UiText::HelpItemText, "&Справка", "Velldoc &Help"},
    {UiText::FileFilter, "Файл WordHTML (*.htm *.html)", "Word web pages (*.htm *.html)"},
    {UiText::SavedStatus, "Сохранено: %1, рисунков: %2", "Saved %1 with %2 pictures"},
    {UiText::PicturesNotCopiedMessage, "Документ сохранен, но не все рисунки скопированы:",
     "The document was saved, but not all of its pictures were copied:"},
    {UiText::DropOneFolderMessage, "Перетащите файлы одной папки.", "Drop the files of one folder at a time."},
    {UiText::OpenFailedMessage, "Документ не открыт:", "The document was not opened:"},
    {UiText::Utf8MenuText, "Записывать в &UTF-8", "Write &UTF-8"},
};

// kCount stands last in the enum and so equals the number of entries before it. A row missing at
// the end would pass the order check below, and Text would then read past the table; this check
// catches it.
static_assert(std::size(kTexts) == static_cast<std::size_t>(UiText::kCount), "every entry has its texts");

// Walks the rows at compile time and compares each entry's value with its index. FileSizeCaption
// has the value 1; if its row changed places with that of TagCountCaption, index 1 would hold the
// value 2 and the result would be false.
constexpr bool InEntryOrder() {
  for (std::size_t i = 0; i < std::size(kTexts); ++i) {
    if (static_cast<std::size_t>(kTexts[i].entry) != i) return false;
  }
  return true;
}
// Without this a misplaced row would still compile, and the window would show one entry's text in
// the place of another.
static_assert(InEntryOrder(), "the table lists the entries in their enum order");

}  // namespace

// The view points at a string literal, so it stays valid for the whole run and the caller need not
// copy it.
std::string_view Text(InterfaceLanguage language, UiText entry) {
  // The entry must be a real one: kCount is a valid UiText value but has no row, and its index is
  // one past the end.
  const TextPair& pair = kTexts[static_cast<std::size_t>(entry)];
  return language == InterfaceLanguage::Russian ? pair.russian : pair.english;
}

std::string Filled(InterfaceLanguage language, UiText entry, std::string_view first, std::string_view second) {
  // The table is constant, so the values go into a copy.
  std::string text(Text(language, entry));
  // SavedStatus in English with "a.htm" and "3" becomes "Saved a.htm with 3 pictures". When second
  // is left out it is empty, so a "%2" in the text would simply vanish.
  for (const auto& [mark, value] : {std::pair{std::string_view("%1"), first}, std::pair{std::string_view("%2"), second}}) {
    const std::size_t at = text.find(mark);
    // A text without the mark stays as it is, and a mark is replaced only where it first stands.
    // The value may be longer or shorter than the mark's two characters.
    if (at != std::string::npos) text.replace(at, mark.size(), value);
  }
  return text;
}

}  // namespace velldoc
