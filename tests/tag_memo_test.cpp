// The memo of rebuilt tags: found by the exact text and rule, never another tag's form.
#include "tag_memo.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "plain_definitions.hpp"

namespace velldoc {
namespace {

TEST(TagMemo, FindsATagByItsTextAndRuleOnly) {
  TagMemo memo;
  const std::string tag = "<span style='font-size:14.0pt'>";
  EXPECT_EQ(memo.Find(MemoRule::Span, tag).entry, nullptr);
  memo.Remember(memo.Find(MemoRule::Span, tag), MemoRule::Span, tag, "<span style='font-size:14.0pt'>", false);
  const TagMemo::Place place = memo.Find(MemoRule::Span, tag);
  ASSERT_NE(place.entry, nullptr);
  EXPECT_EQ(place.entry->rebuilt, "<span style='font-size:14.0pt'>");
  EXPECT_EQ(memo.Find(MemoRule::Paragraph, tag).entry, nullptr);
  EXPECT_EQ(memo.Find(MemoRule::Span, "<span style='font-size:14.0pt' >").entry, nullptr);
  const std::string longTag = "<td style='" + std::string(500, 'x') + "'>";
  memo.Remember(memo.Find(MemoRule::Cell, longTag), MemoRule::Cell, longTag, "<td>");
  EXPECT_EQ(memo.Find(MemoRule::Cell, longTag).entry, nullptr);
}

// Many more tags than places: a tag that comes back finds its own form or none, never another's.
TEST(TagMemo, ATagThatReturnsNeverFindsAnothersForm) {
  TagMemo memo;
  std::mt19937 random(3);
  std::vector<std::string> tags;
  for (int i = 0; i < 5000; ++i) tags.push_back("<td " + plain::RandomText(random, "ab=' ", 1 + random() % 40) + ">");
  for (int round = 0; round < 20000; ++round) {
    const std::string& tag = tags[random() % tags.size()];
    const TagMemo::Place place = memo.Find(MemoRule::Cell, tag);
    if (place.entry != nullptr) {
      ASSERT_EQ(place.entry->rebuilt, "rebuilt " + tag);
    } else {
      memo.Remember(place, MemoRule::Cell, tag, "rebuilt " + tag);
    }
  }
}

}  // namespace
}  // namespace velldoc
