// Reading a walk's next tag, short tags from one block and long ones byte by byte, against TagName and
// the lowering rule spelled out, on random tags with and without text after them.
#include "walk_tag.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

#include "plain_definitions.hpp"
#include "text_search.hpp"

namespace velldoc {
namespace {

bool KeepsLettersOfA(std::string_view name, bool endTag) { return name == "a" || (name == "ab:" && !endTag); }

TEST(ReadWalkTag, LowersTheNameAndTheRestUnlessTheRuleKeepsItsLetters) {
  std::mt19937 random(17);
  for (int round = 0; round < 20000; ++round) {
    const std::string tag = "<" + plain::RandomText(random, "aAbB/!: =xX'", random() % 24) + ">";
    const std::string before = round % 3 == 0 ? "" : "text ";
    const std::string after = plain::RandomText(random, "Ab <", random() % 24);
    WalkText walk(before + tag + after);
    // A window that ends with the tag: what lies after it is read with the tag's block, and stays as it was.
    const bool window = round % 2 == 0;
    if (window) walk.Narrow(before.size() + tag.size());
    const TagSplit split{std::string_view(before), walk.Rest().substr(before.size(), tag.size()),
                         before.size() + tag.size()};
    const WalkTag read = ReadWalkTag(walk, split, KeepsLettersOfA);
    if (window) walk.Widen();

    const std::string_view cutName = TagName(tag);
    const bool endTag = !cutName.empty() && cutName.front() == '/';
    const std::string name = LowerAscii(cutName.substr(endTag ? 1 : 0));
    std::string expected = tag;
    const std::size_t lowered = KeepsLettersOfA(name, endTag) ? 1 + cutName.size() : tag.size();
    for (std::size_t i = 0; i < lowered; ++i) expected[i] = LowerByte(expected[i]);
    ASSERT_EQ(read.text, expected) << tag;
    ASSERT_EQ(read.name, name) << tag;
    ASSERT_EQ(read.endTag, endTag) << tag;
    ASSERT_EQ(walk.Rest(), before + expected + after) << tag;
  }
}

// The next tag as the walk's definition has it: the first "<" with a letter, "/", "!", "?" or "." after it,
// through the first ">" after that; a "<" without a ">" after it leaves the text before it and no tag.
TagSplit PlainNextWalkTag(std::string_view text) {
  bool stray = false;
  for (std::size_t open = 0; open < text.size(); ++open) {
    if (text[open] != '<') continue;
    const char next = open + 1 < text.size() ? text[open + 1] : ' ';
    if (!std::isalpha(static_cast<unsigned char>(next)) && std::string_view("/!?.").find(next) == std::string_view::npos) {
      stray = true;
      continue;
    }
    TagSplit split{text.substr(0, open), {}, open, stray};
    if (const std::size_t close = text.find('>', open); close != std::string_view::npos) {
      split.tag = text.substr(open, close - open + 1);
      split.consumed = close + 1;
    }
    return split;
  }
  return {};
}

// Around the first block of sixteen bytes, where the "<" and the ">" are looked for together.
TEST(SplitNextWalkTag, FindsTheTagThatTheDefinitionFinds) {
  std::mt19937 random(23);
  for (int round = 0; round < 30000; ++round) {
    const std::string text = plain::RandomText(random, round % 2 == 0 ? "<>/a 1" : "ab <>x/c d.", random() % 48);
    const TagSplit split = SplitNextWalkTag(text);
    const TagSplit expected = PlainNextWalkTag(text);
    ASSERT_EQ(split.before, expected.before) << text;
    ASSERT_EQ(split.tag, expected.tag) << text;
    ASSERT_EQ(split.consumed, expected.consumed) << text;
    ASSERT_EQ(split.strayOpen, expected.strayOpen) << text;
  }
}

}  // namespace
}  // namespace velldoc
