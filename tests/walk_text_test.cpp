// The walk's text against a plain string under the same consumption, deletions and put-backs.
#include "walk_text.hpp"

#include <gtest/gtest.h>

#include <random>

#include "plain_definitions.hpp"
#include "text_search.hpp"

namespace velldoc {
namespace {

using namespace std::string_literals;

std::size_t PlainParagraphEnd(const std::string& rest) {
  const Position at = FindText(rest, "</p>");
  return at < 0 ? std::string::npos : static_cast<std::size_t>(at - 1);
}

TEST(WalkText, EraseJoinFormsParagraphEnd) {
  WalkText text("x</</span>p>y</p>");
  EXPECT_EQ(text.FindParagraphEnd(), 13u);
  text.Erase(3, 10);
  EXPECT_EQ(text.Rest(), "x</p>y</p>");
  EXPECT_EQ(text.FindParagraphEnd(), 1u);
}

TEST(WalkText, MatchesPlainStringUnderRandomOperations) {
  std::mt19937 random(4242);
  for (int round = 0; round < 3000; ++round) {
    std::string model = plain::RandomText(random, "</p>x", random() % 60);
    WalkText text(model);
    for (int step = 0; step < 12; ++step) {
      ASSERT_EQ(text.FindParagraphEnd(), PlainParagraphEnd(model)) << "round " << round << " step " << step;
      ASSERT_EQ(text.Rest(), model);
      const int operation = static_cast<int>(random() % 3);
      if (operation == 0 && !model.empty()) {
        const std::size_t count = random() % (model.size() + 1);
        text.Advance(count);
        model.erase(0, count);
      } else if (operation == 1 && !model.empty()) {
        const std::size_t from = random() % model.size();
        const std::size_t to = from + random() % (model.size() - from + 1);
        text.Erase(from, to);
        model.erase(from, to - from);
      } else {
        const std::string back = plain::RandomText(random, "</p>x", random() % 8);
        text.PutBack(back);
        model.insert(0, back);
      }
      ASSERT_EQ(text.Rest(), model);
    }
  }
}

// A tag is lowered where it stands, and a paragraph that is most of its text is handed over rather than
// copied; what is left reads on as it would have.
TEST(WalkText, TakeAroundHandsOverALongParagraph) {
  for (const std::size_t length : {std::size_t{10}, std::size_t{200000}}) {
    const std::string tag = "<P STYLE='" + std::string(length, 'X') + "'>";
    WalkText text("ab" + tag + "c</p>d</p>e");
    text.Advance(2);
    EXPECT_EQ(text.LowerAhead(0, tag.size()), LowerAscii(tag));
    text.Advance(tag.size());
    EXPECT_EQ(text.FindParagraphEnd(), 1u);
    EXPECT_EQ(text.TakeAround(tag.size(), 5), LowerAscii(tag) + "c</p>");
    EXPECT_EQ(text.Rest(), "d</p>e");
    EXPECT_EQ(text.FindParagraphEnd(), 1u);
    text.PutBack("</p>");
    EXPECT_EQ(text.FindParagraphEnd(), 0u);
    EXPECT_EQ(text.Rest(), "</p>d</p>e");
  }
}

}  // namespace
}  // namespace velldoc
