// The Help and About texts, line by line as the window shows them.
#include "help_texts.hpp"

#include <initializer_list>
#include <string_view>

namespace velldoc::shell {

namespace {

// Builds the Help and About texts afresh on each call from string literals. HelpText and AboutText
// pick the language; the lines of that text go to Lines, with Heading supplying the indented
// titles, and come back as one string. No state is kept between calls, and nothing here measures
// or wraps a line: the breaks, the indents and the blanks before a heading are typed by hand, so
// an edit has to keep to the 72 characters itself. HelpWindow takes such a string, turns CR LF
// into LF and shows it without wrapping.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  // The last line gets its CR LF too, so an entry must not carry a line end of its own. An empty
  // entry becomes a blank line: "a" and "" together give five bytes, the letter and two CR LF
  // pairs. The bytes are copied at once and no view is kept, which lets callers pass views of
  // strings that die when their statement ends.
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

// The caller works out blanks. For the English headings it is half of what the heading leaves of
// 72 characters, rounded down: "I. Setting up the program." has 26, so (72 - 26) / 2 = 23, and
// "II. Working with the program." has 29, so 43 / 2 gives 21. A heading whose length changes needs
// a new count.
std::string Heading(std::size_t blanks, std::string_view heading) {
  // The result has no line end, since Lines adds it. It must be a string and not a view, because
  // the padded text is stored nowhere else.
  return std::string(blanks, ' ').append(heading);
}

}  // namespace

// HelpText returns this text for InterfaceLanguage::English. Some sentences depend on the order of
// the lists around them: "the last two ways" are the third and fourth of the four batch ways, so
// adding or moving one means rewording that sentence. Menu names, shortcuts and quoted labels are
// plain literals, so a change to them elsewhere does not reach this text by itself.
std::string EnglishHelpText() {
  // The Heading calls make temporary strings that the list only views. They live until the end of
  // the whole return expression, by when Lines has made its copy. Putting the list into a variable
  // first would leave those views dangling.
  return Lines({
      Heading(23, "I. Setting up the program."),
      "",
      " 1. The language of the interface is chosen in File, Language.",
      "",
      " 2. The formatting mode decides how closely the optimized document",
      "    follows its source, and how small the file becomes. Formatting",
      "    offers three modes:",
      "    \"Maximum: closest to the original\" - the least optimization;",
      "       the result repeats the source almost one to one. Use it when",
      "       exact formatting matters: indents, alignment, the sizes of",
      "       table cells and pictures.",
      "    \"Approximate: paragraph styles\" - small differences are",
      "       possible; for when great accuracy of formatting is not",
      "       needed. Paragraphs keep their alignment and fonts.",
      "    \"Cleaning: smallest page\" - the smallest file and the largest",
      "       differences; for documents of mostly uniform text in one",
      "       font size, such as a story or a description. Only the",
      "       structure and the font names and sizes remain; a reader who",
      "       knows HTML and CSS can refine the page afterwards.",
      "",
      " 3. Batch decides how the documents of a batch are saved. Word puts",
      "    every picture, copies of the pictures in another format and a",
      "    list of the files into a folder of its own, and only the",
      "    pictures are needed; the last two ways copy just those:",
      "    \"Replace the originals\" - each source file is replaced by its",
      "       optimized version. The old picture folder stays where it is,",
      "       and the references to the pictures keep working. Velldoc",
      "       asks once before it replaces anything.",
      "    \"Save beside them as opt-NAME\" - each new file is written",
      "       beside its source, whose name it takes after \"opt-\"; the",
      "       sources stay as they are.",
      "    \"Ask where to save each file\" - a save dialog asks for the",
      "       folder and the name of every file. The pictures are copied",
      "       into a folder beside the new file, named after it.",
      "    \"Save all into another folder\" - the folder is chosen once.",
      "       Every optimized file is saved there under its old name, and",
      "       its pictures are copied there too, into a folder named",
      "       after the file.",
      "",
      "    That is all there is to set up. Every change of the settings is",
      "  kept at once, so the chosen modes are in effect at the next start",
      "  as well.",
      "",
      Heading(21, "II. Working with the program."),
      "    Choose the documents with File, Open (Ctrl+O), or drop them on",
      "  the window; hold Ctrl in the dialog to choose several. One",
      "  document shows its start in the box for checking; several show",
      "  their list. Then press Optimize (Ctrl+Enter). While it runs, the",
      "  window shows the tags, the tags removed and the sizes before and",
      "  after. Save As (Ctrl+S) writes one optimized document with its",
      "  pictures.",
      "",
      Heading(28, "III. A few tips."),
      "  1. First optimize a document in each formatting mode, judge the",
      "     results and choose the mode that suits your purpose.",
      "  2. A Word document meant to become a web page is best built from",
      "     tables: Word drops columns and the flow of text around",
      "     pictures when it saves a web page. With the text and the",
      "     pictures placed in table cells, the borders of the table",
      "     removed and the cells and the fonts coloured, the result is a",
      "     well-designed web page.",
      "",
      "",
  });
}

// AboutText returns this text for InterfaceLanguage::English. The version stands in the heading
// and the date in the last line, both as typed text, so a new release means editing both places
// here and the last line of the Russian text.
std::string EnglishAboutText() {
  // The heading has 18 characters, which leaves 54 and so 27 blanks; with "2.10" for "2.0" it
  // would have 19 and need 26. The entries of two blanks look like empty ones but add four bytes
  // each, the blanks and CR LF.
  return Lines({
      Heading(27, "About Velldoc 2.0."),
      "",
      "    Velldoc shrinks the HTML documents that Microsoft Word 2000 and",
      "  Word XP write when a document is saved as a web page.",
      "",
      "    When Word saves a document as a \"Web Page\" or a \"Web Page,",
      "  Filtered\", it adds much information of its own, which hardly",
      "  changes how the document looks and can be removed without harm.",
      "",
      "    Velldoc reads every tag and what it does to the formatting, and",
      "  removes the tags and attributes that change little or nothing of",
      "  how the page looks. The file becomes several times smaller, and",
      "  the page looks as it did. The text of the documents is not",
      "  touched.",
      "",
      "    It helps those who would rather not make pages in an HTML",
      "  editor, and those who have to finish documents that were scanned",
      "  and recognised, then corrected in Word.",
      "  ",
      "  Questions and ideas: through the page of the Velldoc project.",
      "  Velldoc is free, and comes without any warranty.",
      "  ",
      "  The developers of Velldoc, December 2026.",
  });
}

// Only English is tested for: every other value gets the Russian text, so a language added to
// InterfaceLanguage shows Russian here until it has a branch of its own. The Russian text is no
// line-by-line translation. It presents three batch ways and describes the "opt-" prefix apart
// from them, where the English one lists four ways, and it names no key but CTRL. A change in what
// the program does has to be worked into each text separately.
std::string HelpText(InterfaceLanguage language) {
  if (language == InterfaceLanguage::English) return EnglishHelpText();
  // Widths count characters, not bytes. A Cyrillic letter takes two bytes in UTF-8, so this
  // heading is 23 characters wide but 41 bytes long, and its size() would not serve to place it.
  // After 39 blanks it ends at character 62, within the 72.
  const std::string first = Heading(39, "I. Настройка программы.");
  const std::string second = Heading(32, "II. Работа с программой.");
  const std::string third = Heading(32, "III. Кое-какие советы.");
  // The three named headings live until the function returns, so their views hold while Lines
  // copies them. Hyphens that split a word at a line's end are typed into the strings:
  // "оптимизиро-" goes on as "ванный" in the next entry. Rewrapping has to take such a hyphen out,
  // or it stays in the middle of a line. The "последние два" that copy pictures are the second and
  // third of the quoted ways, so their order matters.
  return Lines({
      first,
      "",
      " 1. Язык интерфейса выбирается в меню \"Файл\", подменю \"Язык\".",
      "",
      " 2. Режим форматирования определяет, насколько точно оптимизиро-",
      "    ванный документ повторяет исходный и насколько уменьшится размер",
      "    файла. В меню \"Форматирование\" можно выбрать один из трех",
      "    режимов:",
      "    \"Максимальное соответствие оригиналу\" - оптимизация наименьшая,",
      "       результат почти один к одному повторяет исходный документ.",
      "       Этот режим нужен тогда, когда важно точное форматирование:",
      "       отступы, выравнивание, размеры ячеек таблиц и рисунков.",
      "    \"Приближ. соответствие оригиналу\" - возможны небольшие отличия",
      "       от оригинала. Режим подходит тогда, когда большая точность",
      "       форматирования не нужна, а размер файла хочется уменьшить",
      "       заметнее.",
      "    \"Очистка документа\" - файл получается самым маленьким, а от-",
      "       личия от оригинала самыми большими. Режим хорош для доку-",
      "       ментов из однородного текста с одним размером шрифта, напри-",
      "       мер рассказа или описания. От оформления остаются только",
      "       структура документа, название и размер шрифта. Тот, кто",
      "       знает HTML и CSS, сможет потом довести страницу до нужного",
      "       вида.",
      "    Выбранный режим действует на все следующие оптимизации.",
      "",
      " 3. Пакетный режим позволяет оптимизировать сразу несколько доку-",
      "    ментов. Способ сохранения выбирается в меню \"Опции пакетного",
      "    режима\". Предлагаются три способа, причем последние два копи-",
      "    руют рисунки в отдельную папку. Дело в том, что Word помещает",
      "    все рисунки документа, их копии в другом формате и список",
      "    файлов в собственную папку, а для страницы нужны только сами",
      "    рисунки.",
      "    \"Замена старого  файла новым\" - исходный файл удаляется, и на",
      "       его место записывается новый. Старая папка с рисунками оста-",
      "       ется на месте, и ссылки на рисунки продолжают работать.",
      "    \"Сохранять каждый файл  отдельно\" - для каждого файла откры-",
      "       вается диалог сохранения, в котором нужно выбрать папку и",
      "       имя файла. Рисунки копируются в папку рядом с HTML-файлом,",
      "       названную по имени этого файла.",
      "    \"Сохранять в другую папку пакетом\" - папка для сохранения",
      "       выбирается один раз. Все оптимизированные файлы сохраняются",
      "       в ней под своими старыми именами, а рисунки копируются туда",
      "       же, каждый в папку, названную по имени своего файла.",
      "    Можно также добавить приставку \"opt-\" к именам файлов: тогда",
      "    новые файлы записываются рядом со старыми, а старые остаются",
      "    без изменений.",
      "",
      "    На этом подготовка программы закончена. Все изменения настроек",
      "  сохраняются сразу, поэтому выбранные режимы будут действовать и",
      "  при следующем запуске программы.",
      "",
      second,
      "    Документы выбираются в меню \"Файл/Открыть\". Чтобы выбрать",
      "  несколько документов, удерживайте клавишу CTRL. Если выбран один",
      "  документ, его часть (а небольшой документ целиком) показывается в",
      "  маленьком окне для проверки. Если выбрано несколько документов,",
      "  показывается их список. Затем нажмите кнопку \"Оптимизировать\".",
      "  Во время оптимизации программа показывает сведения о ее ходе:",
      "  число тегов, удаленные теги и размер файлов до и после обработки.",
      "",
      third,
      "  1. Сначала оптимизируйте документ в разных режимах форматирова-",
      "     ния, оцените результаты и выберите режим, который лучше всего",
      "     подходит для ваших целей.",
      "  2. Документ Word, из которого должна получиться веб-страница,",
      "     лучше строить из таблиц: при сохранении в виде веб-страницы",
      "     Word теряет колонки и обтекание рисунков текстом. Если разме-",
      "     стить текст и рисунки в ячейках таблицы, убрать границы таб-",
      "     лицы, раскрасить ячейки и подобрать цвет шрифта, то в резуль-",
      "     тате получится хорошо оформленная веб-страница, которой не",
      "     стыдно поделиться.",
      "",
      "",
  });
}

// Chooses as HelpText does, with Russian for every value but English. This text also has content
// of its own: its paragraph in the first person has no counterpart in the English one, so the two
// are edited apart.
std::string AboutText(InterfaceLanguage language) {
  if (language == InterfaceLanguage::English) return EnglishAboutText();
  // Twelve characters after 40 blanks end at character 52. The string is 62 bytes long, because
  // its ten Cyrillic letters take two bytes each: 40 + 12 + 10.
  const std::string heading = Heading(40, "О программе.");
  return Lines({
      heading,
      "",
      "    Программа уменьшает размер HTML-документов, созданных в Microsoft",
      "  Word2000 или WordXP.",
      "",
      "    При сохранении документа как \"ВЭБ-страница\" или \"ВЭБ-страница",
      "  с фильтром\" Word2000 и WordXP добавляют в него много специфической",
      "  информации, которая почти не влияет на вид документа и может быть",
      "  удалена без вреда для него.",
      "",
      "    Программа анализирует каждый тег и его влияние на форматирование",
      "  документа и удаляет теги или атрибуты, которые мало влияют или",
      "  совсем не влияют на восприятие документа. Так размер файла",
      "  уменьшается в несколько раз, а вид страницы остается прежним.",
      "  Информационная часть документов при этом не затрагивается.",
      "",
      "    Программа поможет тем, кто не хочет делать страницы в специальных",
      "  редакторах вроде DreamWeaver или FrontPage, не умеет набирать их",
      "  в Блокноте или должен доводить до ума документы, отсканированные",
      "  и распознанные в FineReader.",
      "",
      "    Я написал эту программу потому, что часто правлю в Word отскани-",
      "  рованные документы, а удалять из них лишнюю разметку вручную",
      "  приходилось очень долго. Теперь это занимает несколько секунд, и",
      "  я надеюсь, что программа сбережет время и вам.",
      "  ",
      "  Вопросы и предложения: через страницу проекта Velldoc.",
      "  Программа распространяется бесплатно и без каких-либо гарантий.",
      "  ",
      "  Разработчики Velldoc 2.0, декабрь 2026 г.",
  });
}

}  // namespace velldoc::shell
