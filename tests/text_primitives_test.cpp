// The string primitives, against the cases their contracts name.
#include "text_primitives.hpp"
#include "text_search.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velldoc {
namespace {

using namespace std::string_literals;

// Pins the 1-based string helpers and LowerAscii at their edges: nothing found, empty patterns,
// positions outside the text, and bytes above ASCII. The plain definitions in other tests lean on
// these helpers, so a slip here would distort what those compare against.
TEST(FindText, FindsFirstOccurrenceByExactBytes) {
  EXPECT_EQ(FindText("abc", "c"), 3);
  EXPECT_EQ(FindText("abcabc", "bc"), 2);
  EXPECT_EQ(FindText("abc", "C"), kNotFound);
  EXPECT_EQ(FindText("", "a"), kNotFound);
  EXPECT_EQ(FindText("abc", ""), 4);
  EXPECT_EQ(FindText("\xC0\xE0", "\xE0"), 2);  // Cyrillic bytes are bytes like any other
}

TEST(FindChar, GivesOneBasedPositionOrNotFound) {
  EXPECT_EQ(FindChar("<p>", '>'), 3);
  EXPECT_EQ(FindChar("<p>", '<'), 1);
  EXPECT_EQ(FindChar("p", '<'), kNotFound);
}

// A position below 1 keeps the whole text, so kNotFound (-1) passed in unchecked cuts nothing off.
TEST(TailFrom, ClampsBothEnds) {
  EXPECT_EQ(TailFrom("abc", 0), "abc");
  EXPECT_EQ(TailFrom("abc", -5), "abc");
  EXPECT_EQ(TailFrom("abc", 1), "abc");
  EXPECT_EQ(TailFrom("abc", 3), "c");
  EXPECT_EQ(TailFrom("abc", 4), "");
  EXPECT_EQ(TailFrom("abc", 99), "");
}

TEST(DropTail, RemovesUpToTheWholeText) {
  const struct {
    Position count;
    const char* expected;
  } cases[] = {{5, ""}, {3, ""}, {1, "ab"}, {0, "abc"}, {-2, "abc"}};
  // Each count starts from a fresh "abc", since DropTail shortens its argument.
  for (const auto& c : cases) {
    std::string text = "abc";
    DropTail(text, c.count);
    EXPECT_EQ(text, c.expected) << "count " << c.count;
  }
}

TEST(LowerAscii, LowersOnlyLatinCapitals) {
  EXPECT_EQ(LowerAscii("<TD Width=5>"), "<td width=5>");
  EXPECT_EQ(LowerAscii("\xC0\xC1 Z"), "\xC0\xC1 z");  // windows-1251 capitals stay
  // These four bytes are the direct neighbours of A-Z and a-z, which catches a range that is off
  // by one.
  EXPECT_EQ(LowerAscii("[@`{"), "[@`{");
}

// Unlike TailFrom, both give the empty text for kNotFound, while a position past the end is
// clamped to the text's length.
TEST(CuttingIdioms, BeforeAndThroughAPosition) {
  EXPECT_EQ(TextBefore("abc", 2), "a");
  EXPECT_EQ(TextBefore("abc", 1), "");
  EXPECT_EQ(TextBefore("abc", kNotFound), "");
  EXPECT_EQ(TextThrough("abc", 2), "ab");
  EXPECT_EQ(TextThrough("abc", kNotFound), "");
  EXPECT_EQ(TextThrough("abc", 9), "abc");
}

}  // namespace
}  // namespace velldoc
