// The walk's text against a plain string under the same consumption and deletions.
#include "walk_text.hpp"

#include <gtest/gtest.h>

#include <random>

#include "plain_definitions.hpp"
#include "text_search.hpp"

namespace velldoc {
namespace {

using namespace std::string_literals;

// Runs a WalkText and a plain std::string through the same advances and erasures and compares
// their text and paragraph end. This helper is the string's side of it, turning the 1-based
// FindText result into a 0-based offset, or npos when there is none.
std::size_t PlainParagraphEnd(const std::string& rest) {
  const Position at = FindText(rest, "</p>");
  return at < 0 ? std::string::npos : static_cast<std::size_t>(at - 1);
}

TEST(WalkText, EraseJoinFormsParagraphEnd) {
  WalkText text("x</</span>p>y</p>");
  EXPECT_EQ(text.FindParagraphEnd(), 13u);
  // Erasing "</span>" at offsets 3 to 10, the end excluded, joins "</" and "p>" into a new "</p>"
  // at offset 1, so the earlier answer of 13 may not be reused.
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
      // An empty model would make the remainder by model.size() below a division by zero.
      if (model.empty()) break;
      if (random() % 2 == 0) {
        const std::size_t count = random() % (model.size() + 1);
        text.Advance(count);
        model.erase(0, count);
      } else {
        const std::size_t from = random() % model.size();
        // The end lies between from and the text's length, so empty erasures and erasures up to
        // the end both occur.
        const std::size_t to = from + random() % (model.size() - from + 1);
        text.Erase(from, to);
        model.erase(from, to - from);
      }
      ASSERT_EQ(text.Rest(), model);
    }
  }
}

}  // namespace
}  // namespace velldoc
