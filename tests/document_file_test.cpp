// The document file reader and writer: the line rule, and files on a real temporary folder.
#include "document_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "document_checks.hpp"
#include "temporary_folder.hpp"

namespace velldoc {
namespace {

using namespace std::string_literals;

// The system's own words for a missing file; Windows words them by version (and Wine its own way).
#ifdef _WIN32
constexpr const char* kNoSuchFile = "missing.htm: ";
#else
constexpr const char* kNoSuchFile = "missing.htm: No such file";
#endif

TEST(ApplyLineRule, EndsEveryLineWithCrLf) {
  const struct {
    std::string text;
    std::string lines;
  } cases[] = {{"", ""},
               {"a", "a\r\n"},
               {"a\r\nb\r\n", "a\r\nb\r\n"},
               {"a\rb", "a\r\nb\r\n"},
               {"a\nb\n", "a\nb\n\r\n"},  // an LF alone is a character of its line
               {"a\r\r\nb", "a\r\n\r\nb\r\n"},
               // A zero byte goes alone; it cuts off nothing, not even in a file whose lines end in LF.
               {"a\0b\r\nc"s, "ab\r\nc\r\n"},
               {"x\r\n\0abc\r\ny"s, "x\r\nabc\r\ny\r\n"},
               {"<p>a\n<b>\0b</b>\n</html>\n"s, "<p>a\n<b>b</b>\n</html>\n\r\n"},
               {"a\r\n\0\0"s, "a\r\n"},
               {"\0"s, ""},
               {"\r\n", "\r\n"},
               {"\r", "\r\n"},
               {"a\r\nb\r", "a\r\nb\r\n"},
               {"a\r\n\n", "a\r\n\n\r\n"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ApplyLineRule(c.text), c.lines) << c.text;
    std::string inPlace = c.text;
    ApplyLineRuleInPlace(inPlace);
    EXPECT_EQ(inPlace, c.lines) << c.text;
  }
}

// Long texts are checked many bytes at a time: a CR without its LF, and a zero byte, are found at every place.
// 200 bytes are a block of 128 where the processor has AVX2, a block of 64 and eight bytes alone.
TEST(ApplyLineRule, ALoneCrOrAZeroByteAnywhereInALongText) {
  std::string lines;
  for (int line = 0; line < 40; ++line) lines += "abc\r\n";
  EXPECT_EQ(ApplyLineRule(lines), lines);
  for (std::size_t at = 0; at + 1 < lines.size(); ++at) {
    if (lines[at] != '\n') {
      // Not between a CR and its LF, where the line is cut before the zero is dropped.
      std::string withZero = lines;
      withZero.insert(at, 1, '\0');
      ASSERT_EQ(ApplyLineRule(withZero), lines) << at;
      continue;
    }
    std::string text = lines;
    text[at] = 'x';
    std::string expected = text;
    expected.insert(at, "\n");
    ASSERT_EQ(ApplyLineRule(text), expected) << at;
  }
}

TEST(DocumentChecks, ClosingTagWithinTheLast31Characters) {
  EXPECT_TRUE(HasClosingHtmlTag("<html></html>" + std::string(24, ' ')));
  EXPECT_FALSE(HasClosingHtmlTag("<html></html>" + std::string(25, ' ')));
  EXPECT_TRUE(HasClosingHtmlTag("</HTML>"));
  EXPECT_FALSE(HasClosingHtmlTag("</Html>"));
  EXPECT_FALSE(HasClosingHtmlTag(""));
  EXPECT_TRUE(HasWordMarker("<meta name=Generator content=\"Microsoft Word 11\">"));
  EXPECT_FALSE(HasWordMarker("microsoft word"));
  EXPECT_TRUE(IsUtf16("\xFF\xFE<\0h\0"s));
  EXPECT_TRUE(IsUtf16("\xFE\xFF\0<"s));
  EXPECT_FALSE(IsUtf16("\xEF\xBB\xBF<html>"));
}

TEST(DocumentFile, LoadsByTheLineRuleAndStoresItBack) {
  TemporaryFolder folder;
  const auto source = folder.Write("in.htm", "a\rb\nc");
  const LoadedDocument loaded = LoadDocumentFile(source);
  ASSERT_TRUE(loaded.ok);
  EXPECT_EQ(loaded.text, "a\r\nb\nc\r\n");
  const auto target = folder.path() / "out.htm";
  ASSERT_TRUE(StoreDocumentFile("x\ry", target).ok);
  EXPECT_EQ(TemporaryFolder::Read(target), "x\r\ny\r\n");
  ASSERT_TRUE(StoreDocumentFile("short", target).ok);
  EXPECT_EQ(TemporaryFolder::Read(target), "short\r\n");  // a longer old content does not survive
}

TEST(DocumentFile, ReadsLongFilesWholeAndTheStartAlone) {
  TemporaryFolder folder;
  std::string text;
  while (text.size() < 300000) text += "line\r\n";
  text += "end";
  const auto path = folder.Write("long.htm", text);
  EXPECT_EQ(LoadDocumentFile(path).text, text + "\r\n");
  EXPECT_EQ(platform::ReadFileStart(path, 2).bytes, "li");
  EXPECT_EQ(platform::ReadFileStart(folder.Write("one.htm", "x"), 2).bytes, "x");
  EXPECT_EQ(platform::ReadFileStart(folder.Write("empty.htm", ""), 2).bytes, "");
}

TEST(DocumentFile, FailuresNameTheFileAndTheReason) {
  TemporaryFolder folder;
  const LoadedDocument missing = LoadDocumentFile(folder.path() / "missing.htm");
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.text.empty());
  EXPECT_NE(missing.error.find("missing.htm"), std::string::npos);
  EXPECT_NE(missing.error.find(kNoSuchFile), std::string::npos) << missing.error;
  const platform::FileResult intoFolder = StoreDocumentFile("x", folder.path());
  EXPECT_FALSE(intoFolder.ok);
  EXPECT_NE(intoFolder.error.find("Is a directory"), std::string::npos);
  const platform::FileResult noFolder = StoreDocumentFile("x", folder.path() / "no" / "such.htm");
  EXPECT_FALSE(noFolder.ok);
  EXPECT_NE(noFolder.error.find("such.htm"), std::string::npos);
}

TEST(DocumentFile, ReplacingWritesNoTemporaryLeftovers) {
  TemporaryFolder folder;
  const auto target = folder.Write("doc.htm", "old content that is longer");
  ASSERT_TRUE(StoreDocumentFile("new", target).ok);
  EXPECT_EQ(TemporaryFolder::Read(target), "new\r\n");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 1u);
}

}  // namespace
}  // namespace velldoc
