// The markup primitives: the cutting rules case by case, and the fast replace and count against their plain
// definitions on generated texts.
#include "markup_primitives.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "optimize_document.hpp"
#include "paragraph_classify.hpp"
#include "plain_definitions.hpp"

namespace velldoc {
namespace {

using namespace std::string_literals;

struct TagCase {
  const char* rest;
  const char* before;
  const char* tag;
  const char* name;
  const char* restAfter;
};

class TakeNextTagTest : public testing::TestWithParam<TagCase> {};

TEST_P(TakeNextTagTest, SplitsBeforeTagNameAndRest) {
  const TagCase& c = GetParam();
  std::string rest = c.rest, before = "stale", tag = "stale", name = "stale";
  TakeNextTag(rest, before, tag, name);
  EXPECT_EQ(before, c.before);
  EXPECT_EQ(tag, c.tag);
  EXPECT_EQ(name, c.name);
  EXPECT_EQ(rest, c.restAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TakeNextTagTest,
    testing::Values(TagCase{"x<o:p></o:p>y", "x", "<o:p>", "o:", "</o:p>y"},
                    TagCase{"</o:p>y", "", "</o:p>", "/o:", "y"},
                    TagCase{"<p class=MsoNormal>Hi", "", "<p class=MsoNormal>", "p", "Hi"},
                    TagCase{"<v:shape id=x>", "", "<v:shape id=x>", "v:", ""},
                    TagCase{"<o:p x>", "", "<o:p x>", "o:", ""},
                    TagCase{"<a href='x:y'>", "", "<a href='x:y'>", "a", ""},
                    TagCase{"<br>", "", "<br>", "br", ""},
                    TagCase{"<TD>", "", "<TD>", "TD", ""},
                    TagCase{"<!-- x -->", "", "<!-- x -->", "!", ""},
                    TagCase{"<![if !supportLists]>a", "", "<![if !supportLists]>", "!", "a"},
                    TagCase{"<![endif]-->", "", "<![endif]-->", "!", ""},
                    TagCase{"<>", "", "<>", "", ""},
                    TagCase{"< b>", "", "< b>", "", ""},
                    TagCase{"ab<cd", "ab", "", "", "<cd"},   // no ">": rest starts at the "<"
                    TagCase{"ab>cd", "", "ab>", "b", "cd"},  // no "<": the text is not returned in before
                    TagCase{"abc", "", "", "", "abc"},
                    TagCase{"", "", "", "", ""}));

TEST(ExtractElement, CutsFromStartTagThroughEndTag) {
  EXPECT_EQ(ExtractElement("<head><title>T</title></head>", "title"), "<title>T</title>");
  EXPECT_EQ(ExtractElement("<head><title>T</head>", "title"), "");
  EXPECT_EQ(ExtractElement("<titles>x</title>", "title"), "<titles>x</title>");
  EXPECT_EQ(ExtractElement("<title>x</title", "title"), "<title>x</title");
  EXPECT_EQ(ExtractElement("</title><title>", "title"), "");
}

TEST(ExtractAttribute, TokenRunsToBlankElseToCloseBracket) {
  EXPECT_EQ(ExtractAttribute("<td width=50>", "width"), "width=50");
  EXPECT_EQ(ExtractAttribute("<td a=1 width=5 b>", "width"), "width=5");
  EXPECT_EQ(ExtractAttribute("bgcolor=red", "bgcolor"), "");
  EXPECT_EQ(ExtractAttribute("<table style='width:5pt'>", "width"), "width:5pt'");
  EXPECT_EQ(ExtractAttribute("<td>", "width"), "");
}

TEST(ExtractCssProperty, TokenRunsToSemicolonElseQuoteElseEnd) {
  EXPECT_EQ(ExtractCssProperty("font-size:12.0pt;color:red", "font-size"), "font-size:12.0pt");
  EXPECT_EQ(ExtractCssProperty("font-size:12.0pt", "font-size"), "font-size:12.0pt");
  EXPECT_EQ(ExtractCssProperty("x font-size:9pt' y", "font-size"), "font-size:9pt");
  EXPECT_EQ(ExtractCssProperty("color:red", "font-size"), "");
}

TEST(ReplaceAll, SearchesAgainFromTheStart) {
  std::string text = "a   b";
  ReplaceAll(text, "  ", " ");
  EXPECT_EQ(text, "a b");
  text = "x</b><b>y</b><b>";
  ReplaceAll(text, "</b><b>", "");
  EXPECT_EQ(text, "xy");
  text = "unchanged";
  ReplaceAll(text, "zz", "z");
  EXPECT_EQ(text, "unchanged");
}

TEST(CountOccurrences, CountsTagsAndEndTags) {
  EXPECT_EQ(CountOccurrences("<p><b>x</b></p>", "<"), 4);
  EXPECT_EQ(CountOccurrences("<p><b>x</b></p>", "</"), 2);
  EXPECT_EQ(CountOccurrences("<<<<", "<"), 2);  // the search resumes three characters after a match
  EXPECT_EQ(CountOccurrences(std::string(9998, 'x') + "</y", "</"), 0);  // straddles the 9999 border
  EXPECT_EQ(CountOccurrences(std::string(9999, 'x') + "</y", "</"), 1);
  EXPECT_EQ(CountOccurrences(std::string(9998, 'x') + "</", "</"), 1);  // 10000 characters are one piece
  EXPECT_EQ(CountOccurrences("", "<"), 0);
}

struct ReplacePair {
  const char* pattern;
  const char* replacement;
};

TEST(ReplaceAllEquivalence, MatchesThePlainRescanOnGeneratedTexts) {
  const ReplacePair pairs[] = {{"  ", " "}, {"> <", "><"}, {"\r\n", " "}, {"</b><b>", ""},
                               {"ab", "a"}, {"aab", "a"},  {"aab", "ab"}, {"ab", "ba"},
                               {"%20", " "}, {"\xA0", " "}};
  std::mt19937 random(20261220);
  for (const ReplacePair& pair : pairs) {
    for (int round = 0; round < 400; ++round) {
      const std::size_t length = random() % 120;
      std::string text = plain::RandomText(random, "ab <>/\r\n%20\xA0", length);
      std::string expected = text;
      plain::ReplaceAll(expected, pair.pattern, pair.replacement);
      std::string collapsed = text;
      ReplaceAll(text, pair.pattern, pair.replacement);
      ASSERT_EQ(text, expected) << "pattern '" << pair.pattern << "' round " << round;
      // Appended behind a text that holds no match, as a rebuilt tag is: a match may form across the join.
      std::string out = plain::RandomText(random, "ab <>/%20", random() % 8);
      plain::ReplaceAll(out, pair.pattern, pair.replacement);
      const std::string input = plain::RandomText(random, "ab <>/\r\n%20\xA0", random() % 12);
      std::string joined = out + input;
      plain::ReplaceAll(joined, pair.pattern, pair.replacement);
      AppendReplacing(out, input, pair.pattern, pair.replacement);
      ASSERT_EQ(out, joined) << "pattern '" << pair.pattern << "' round " << round;
      if (pair.pattern != std::string_view("  ")) continue;
      CollapseBlankRuns(collapsed);
      ASSERT_EQ(collapsed, expected) << "round " << round;
    }
  }
}

TEST(CountOccurrencesEquivalence, MatchesThePlainPieceByPieceCount) {
  std::mt19937 random(7);
  // Dense "<" takes the counting one "<" at a time; sparse "<", as in markup, sixteen places at once.
  for (int round = 0; round < 24; ++round) {
    const char* alphabet = round % 2 == 0 ? "<</ab" : "</abcdefghijklmnopqrstuvwxyz";
    std::string text = plain::RandomText(random, alphabet, 5000 + random() % 26000);
    for (const char* pattern : {"<", "</"}) {
      ASSERT_EQ(CountOccurrences(text, pattern), plain::CountOccurrences(text, pattern)) << round;
    }
    ASSERT_EQ(CountStartTags(text), plain::CountOccurrences(text, "<") - plain::CountOccurrences(text, "</")) << round;
    const std::size_t cut = text.size() - std::min<std::size_t>(text.size(), random() % 6);
    ASSERT_EQ(CountStartTags(std::string_view(text).substr(0, cut), std::string_view(text).substr(cut)),
              CountStartTags(text)) << round;
  }
  // Markup whose "<" stand at least three places apart, as the wide count takes it 64 places at a time, with
  // "<" and "</" in every place of a block, the last two too, whose matches pass over the next block's first.
  static const char* const kTokens[] = {"<abc", "</abc", "abcd", "a", "<ab</ab", "</a</a", "abc", "</</"};
  for (int round = 0; round < 24; ++round) {
    std::string text;
    while (text.size() < 3000 + random() % 20000) text += kTokens[random() % std::size(kTokens)];
    ASSERT_EQ(CountStartTags(text), plain::CountOccurrences(text, "<") - plain::CountOccurrences(text, "</")) << round;
  }
  // Short texts, where the three-character step after a match often passes over the next "<".
  for (int round = 0; round < 3000; ++round) {
    std::string text = plain::RandomText(random, round % 2 == 0 ? "<</ab" : "</abcdefgh", random() % 90);
    for (const char* pattern : {"<", "</", "ab"}) {
      ASSERT_EQ(CountOccurrences(text, pattern), plain::CountOccurrences(text, pattern)) << round;
    }
    ASSERT_EQ(CountStartTags(text), plain::CountOccurrences(text, "<") - plain::CountOccurrences(text, "</")) << round;
    const std::size_t cut = text.size() - std::min<std::size_t>(text.size(), random() % 6);
    ASSERT_EQ(CountStartTags(std::string_view(text).substr(0, cut), std::string_view(text).substr(cut)),
              CountStartTags(text)) << round;
  }
}

// Texts made of tag-like tokens, where block tags, other tags and blanks meet.
std::string TagSoup(std::mt19937& random, std::size_t tokens) {
  static const char* const kTokens[] = {"<p>", "</p>", "<b>", "</b>", "<br>", "<tr>", "</td>", "<td x>", " ",
                                        "  ", ">", "<", "x", "<pre>", "<p", "<h1>", "</", "<table>",
                                        "<tablex>", "<h5>", "</h4 >", "<brr>", "<>"};
  std::string text;
  for (std::size_t i = 0; i < tokens; ++i) text += kTokens[random() % std::size(kTokens)];
  return text;
}

TEST(CheckVisibleTextEquivalence, MatchesTheFirstDefinition) {
  std::mt19937 random(5);
  for (int round = 0; round < 5000; ++round) {
    std::string fragment = plain::RandomText(random, "<> &nbsp;x\r\n", random() % 40);
    if (round % 7 == 0) fragment = "<p>" + std::string(random() % 3, ' ') + "&nbsp;" + std::string(random() % 2, ' ');
    ASSERT_EQ(static_cast<int>(CheckVisibleText(fragment)), plain::CheckVisibleText(fragment)) << fragment;
    // A start tag's length as a paragraph's walk knows it, which reaches past a fragment cut short.
    const std::size_t close = fragment.find('>');
    const std::size_t startTagLength = close == std::string::npos ? fragment.size() + 1 + random() % 3 : close + 1;
    ASSERT_EQ(static_cast<int>(CheckVisibleText(fragment, startTagLength)), plain::CheckVisibleText(fragment)) << fragment;
  }
}

TEST(BlankLineBreaksAndSpacesEquivalence, MatchesTheReplacementsInTurn) {
  std::mt19937 random(8);
  for (int round = 0; round < 4000; ++round) {
    const bool utf8 = round % 2 == 0;
    // Some with long runs of plain letters, which are passed over eight bytes at a time.
    const std::string alphabet = round % 3 == 0 ? std::string("abcdefghijklmnopqrstuvwxyz\r\n\xA0\xC2", 30)
                                                : std::string("ab \r\n\xA0\xC2\xD0", 9);
    std::string piece = plain::RandomText(random, alphabet, random() % (round % 3 == 0 ? 120 : 30));
    std::string expected = piece;
    plain::ReplaceAll(expected, "\r\n", " ");
    plain::ReplaceAll(expected, "\n", " ");
    plain::ReplaceAll(expected, utf8 ? "\xC2\xA0" : "\xA0", " ");
    BlankLineBreaksAndSpaces(piece, utf8);
    ASSERT_EQ(piece, expected) << round;
  }
}

// The one-pass preparation against its three steps in turn, on texts of the pieces that make them meet:
// a "font-size:" before a comment or a line break, a comment that never closes, "<!-->".
TEST(WritePreparedPieceEquivalence, MatchesBlankingThenFontSizeThenComments) {
  const std::vector<std::string> parts = {"<!--", "-->", "<!-->", "<!", "-", ">", "<", "font-size:", "font-size: ",
                                          " ", ": ", "\r\n", "\r", "\n", "\xA0", "\xC2", "\xC2\xA0", "x",
                                          "abcdefghijklmnopqrstu"};
  std::mt19937 random(21);
  for (int round = 0; round < 20000; ++round) {
    const bool utf8 = round % 2 == 0;
    std::string source;
    for (std::size_t count = random() % 24; count > 0; --count) source += parts[random() % parts.size()];
    std::string expected = source;
    BlankLineBreaksAndSpaces(expected, utf8);
    plain::ReplaceAll(expected, "font-size: ", "font-size:");
    RemoveComments(expected);
    // Sixteen bytes at a time, and 32 where the processor can.
    for (const bool wide : {false, platform::HasAvx2()}) {
      std::string written(source.size() + kBlankingSlack, '\0');
      written.resize(WritePreparedPiece(written.data(), source, utf8, wide));
      ASSERT_EQ(written, expected) << round << (wide ? " wide" : "") << " from " << ::testing::PrintToString(source);
    }
  }
}

TEST(CompactBodyTailEquivalence, MatchesCompactingTheWholeOutput) {
  std::mt19937 random(99);
  for (int round = 0; round < 3000; ++round) {
    std::string old = TagSoup(random, random() % 12);
    plain::ReplaceAll(old, "  ", " ");
    plain::JoinBlockTags(old);
    std::string body = old + TagSoup(random, random() % 40);
    std::string expected = body;
    plain::ReplaceAll(expected, "  ", " ");
    plain::JoinBlockTags(expected);
    CompactBodyTail(body, old.size());
    ASSERT_EQ(body, expected) << "round " << round << ": " << old << " | " << body;
  }
  std::string text = "</b> <i><td> <p></tr> <tr>x <br><td> </td><p> <pre>";
  CompactBodyTail(text, 0);
  EXPECT_EQ(text, "</b> <i><td><p></tr><tr>x <br><td></td><p> <pre>");
}

}  // namespace
}  // namespace velldoc
