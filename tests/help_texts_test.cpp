// The Help and About texts keep their layout rules.
#include "help_texts.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace velldoc::shell {
namespace {

// Checks the Help and About texts as lines: their width, headings, block lengths and the menu
// names they quote. LinesOf cuts a text at CR LF, and the other helpers and both tests work on its
// result. Text after the last CR LF is not returned; it fails the check at the end instead.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    // Steps over both characters of the break, so two breaks in a row give an empty line, which is
    // what ends a block in BlockLength.
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
  return lines;
}

// Counts the bytes that do not continue a UTF-8 character, those not of the form 10xxxxxx. A
// Cyrillic letter takes two bytes, such as D0 94, and counts once, so the limit of 72 is in
// characters.
std::size_t Characters(const std::string& utf8) {
  std::size_t count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The lines from the one that starts with first up to the next empty line.
std::size_t BlockLength(const std::vector<std::string>& lines, const std::string& first) {
  // If no line starts with first, i reaches the end and the result is 0, which fails the expected
  // lengths.
  std::size_t i = 0;
  while (i < lines.size() && !lines[i].starts_with(first)) ++i;
  std::size_t length = 0;
  while (i + length < lines.size() && !lines[i + length].empty()) ++length;
  return length;
}

TEST(HelpTexts, LinesAreShortAndHeadingsFixed) {
  for (const std::string& text : {HelpText(), AboutText()}) {
    for (const std::string& line : LinesOf(text)) EXPECT_LE(Characters(line), 72u) << line;
  }
  const std::vector<std::string> help = LinesOf(HelpText());
  EXPECT_EQ(help.front(), std::string(39, ' ') + "I. Настройка программы.");
  EXPECT_EQ(help[1], "");
  EXPECT_NE(std::find(help.begin(), help.end(), std::string(32, ' ') + "II. Работа с программой."), help.end());
  EXPECT_NE(std::find(help.begin(), help.end(), std::string(32, ' ') + "III. Кое-какие советы."), help.end());
  EXPECT_EQ(BlockLength(help, " 2. "), 20u);
  EXPECT_EQ(BlockLength(help, " 3. "), 21u);
  EXPECT_TRUE(HelpText().ends_with("\r\n\r\n\r\n"));
  // The two blanks inside the quoted name are part of the expected text; collapsing them breaks
  // this check.
  EXPECT_NE(HelpText().find("\"Замена старого  файла новым\""), std::string::npos);
  EXPECT_NE(HelpText().find("\"Сохранять каждый файл  отдельно\""), std::string::npos);
  EXPECT_EQ(LinesOf(AboutText()).front(), std::string(40, ' ') + "О программе.");
}

// The English texts follow the same layout, and quote the English menu and mode names as the window shows them.
TEST(HelpTexts, EnglishTextsQuoteTheEnglishMenus) {
  constexpr InterfaceLanguage kEnglish = InterfaceLanguage::English;
  for (const std::string& text : {HelpText(kEnglish), AboutText(kEnglish)}) {
    const std::vector<std::string> lines = LinesOf(text);
    for (const std::string& line : lines) EXPECT_LE(Characters(line), 72u) << line;
    const std::string& heading = lines.front();
    // The leading blanks are the left margin. Doubled and added to the heading's own length they
    // should come near 72: 30 blanks before 11 characters give 71, which is within the allowed 2.
    const std::size_t blanks = heading.find_first_not_of(' ');
    // Centred in a line of 72 characters.
    EXPECT_LE(std::abs(static_cast<int>(2 * blanks + heading.size() - blanks) - 72), 2) << heading;
    EXPECT_EQ(lines[1], "");
  }
  const std::string help = HelpText(kEnglish);
  for (UiText entry : {UiText::ReplaceOldFileMenuText, UiText::PrefixNamesMenuText, UiText::SaveEachSeparatelyMenuText,
                       UiText::SaveToFolderMenuText, UiText::MaximumModeName, UiText::ApproximateModeName,
                       UiText::CleaningModeName}) {
    // The name comes from the interface texts, so renaming a menu entry without changing the Help
    // text fails here.
    const std::string quoted = "\"" + std::string(Text(kEnglish, entry)) + "\"";
    EXPECT_NE(help.find(quoted), std::string::npos) << quoted;
  }
  EXPECT_TRUE(help.ends_with("\r\n\r\n\r\n"));
  EXPECT_NE(AboutText(kEnglish).find("Velldoc 2.0"), std::string::npos);
  EXPECT_NE(AboutText().find("Velldoc 2.0"), std::string::npos);
}

}  // namespace
}  // namespace velldoc::shell
