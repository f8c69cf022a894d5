// The words for what the document commands did.
#include "result_texts.hpp"

#include <array>
#include <utility>

namespace velldoc {

namespace {

// Turns the outcome codes of the document commands into Russian or English sentences. ProblemText
// looks a problem up by its enum value and joins the detail to the words. PictureProblemLines
// first gathers the pictures by cause and then writes a line for each cause, with CountedPictures
// giving the count and ReasonOf the key for the grouping. The functions keep nothing between calls
// and share only a constant table.
struct ProblemWords {
  FileProblem problem;
  const char* russian;
  const char* english;
};

// ProblemText indexes this table by the enum's value, so a problem added to FileProblem needs its
// row here at the same position.
constexpr ProblemWords kProblems[] = {
    {FileProblem::None, "", ""},
    {FileProblem::Unreadable, "его нельзя прочитать", "it cannot be read"},
    {FileProblem::NotHtml, "это не страница HTML, или она обрезана (нет тега </html> в конце)",
     "it is not an HTML page, or it is cut short (no </html> at its end)"},
    {FileProblem::NoBody, "в нём нет тега <body>", "it has no <body> tag"},
    {FileProblem::UnknownCharset, "его кодировку нельзя перевести в UTF-8",
     "its charset cannot be converted to UTF-8"},
    {FileProblem::PictureFolderIsLink, "его папка рисунков - ссылка на другую папку",
     "its picture folder is a link to another folder"},
    {FileProblem::TargetIsSource, "его результат заменил бы другой файл этого пакета",
     "its result would replace another file of this batch"},
    {FileProblem::NotWritten, "его нельзя записать", "it cannot be written"},
    {FileProblem::OutOfMemory, "для него не хватает памяти", "there is not enough memory for it"},
    {FileProblem::NotChosen, "место для него не выбрано", "no place was chosen for it"},
    {FileProblem::NothingOptimized, "нет оптимизированного документа", "there is no optimized document"},
};

// Runs at compile time: were the NotHtml row to stand at index 1 instead of 2, the build would
// stop.
constexpr bool InProblemOrder() {
  for (std::size_t i = 0; i < std::size(kProblems); ++i) {
    if (static_cast<std::size_t>(kProblems[i].problem) != i) return false;
  }
  return true;
}
static_assert(InProblemOrder(), "the table lists the problems in their enum order");

bool Russian(InterfaceLanguage language) { return language == InterfaceLanguage::Russian; }

// "3 pictures not found", in the language.
std::string CountedPictures(InterfaceLanguage language, std::size_t count, PictureProblem::Kind kind) {
  const std::string number = std::to_string(count);
  switch (kind) {
    case PictureProblem::Kind::NotFound:
      // The Russian wording puts the number after a colon and so fits any count; the English one
      // needs the singular for 1.
      return Russian(language) ? "рисунков не найдено: " + number : number + (count == 1 ? " picture" : " pictures") + " not found";
    case PictureProblem::Kind::Refused:
      return Russian(language) ? "ссылок оставлено как есть (они ведут за папку документа): " + number
                               : number + (count == 1 ? " reference" : " references") +
                                     " left as written, pointing outside the document's folder or no plain path";
    case PictureProblem::Kind::NotCopied:
      break;
  }
  return Russian(language) ? "рисунков не скопировано: " + number
                           : number + (count == 1 ? " picture" : " pictures") + " not copied";
}

// The reason a copy failed, without the path in front of it: "Permission denied".
std::string_view ReasonOf(std::string_view detail) {
  // The last ": " counts, so a path that holds one itself does no harm: "cannot copy a: b.gif:
  // Permission denied" gives "Permission denied". A detail without ": " is its own reason.
  const std::size_t colon = detail.rfind(": ");
  return colon == std::string_view::npos ? detail : detail.substr(colon + 2);
}

}  // namespace

std::string ProblemText(InterfaceLanguage language, FileProblem problem, std::string_view detail) {
  // The system's words say it all where a file could not be read or written: "cannot read X: No such file".
  const bool systemSays = problem == FileProblem::Unreadable || problem == FileProblem::NotWritten;
  // With no detail these two problems take their words from the table like the others.
  if (systemSays && !detail.empty()) return std::string(detail);
  const ProblemWords& words = kProblems[static_cast<std::size_t>(problem)];
  std::string text = Russian(language) ? words.russian : words.english;
  // UnknownCharset with the detail "abc" gives "its charset cannot be converted to UTF-8 (abc)";
  // None stays empty whatever the detail.
  if (!detail.empty() && problem != FileProblem::None) text.append(" (").append(detail).append(")");
  return text;
}

std::vector<std::string> PictureProblemLines(InterfaceLanguage language, const std::vector<PictureProblem>& pictures) {
  // Causes in the order first met: a kind, and for failed copies their reason.
  std::vector<std::pair<std::pair<PictureProblem::Kind, std::string>, std::vector<const PictureProblem*>>> causes;
  for (const PictureProblem& picture : pictures) {
    // Only failed copies are split by reason; the other kinds get an empty one and so fall into a
    // single cause each.
    const std::string reason(picture.kind == PictureProblem::Kind::NotCopied ? ReasonOf(picture.detail) : "");
    auto cause = causes.begin();
    while (cause != causes.end() && cause->first != std::make_pair(picture.kind, reason)) ++cause;
    // The insertion may move the vector's elements, so the search position is replaced by the
    // iterator that insert returns.
    if (cause == causes.end()) cause = causes.insert(causes.end(), {{picture.kind, reason}, {}});
    // The pointers lead into the caller's vector, which stays unchanged during the call.
    cause->second.push_back(&picture);
  }
  constexpr std::size_t kNamed = 3;
  std::vector<std::string> lines;
  for (const auto& [cause, concerned] : causes) {
    std::string line = CountedPictures(language, concerned.size(), cause.first);
    // The grouping ignores the path, but the line shows the whole detail of the first picture as a
    // sample.
    if (!cause.second.empty()) line.append(" (").append(concerned.front()->detail).append(")");
    line.append(": ");
    for (std::size_t i = 0; i < concerned.size() && i < kNamed; ++i) {
      line.append(i == 0 ? "" : ", ").append(concerned[i]->reference);
    }
    // Five pictures of one cause are listed as "a, b, c and 2 more"; exactly three are all named,
    // with nothing after them.
    if (concerned.size() > kNamed) {
      line.append(Russian(language) ? " и ещё " : " and ").append(std::to_string(concerned.size() - kNamed));
      if (!Russian(language)) line.append(" more");
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace velldoc
