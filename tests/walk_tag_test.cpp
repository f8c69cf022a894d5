// Reading a walk's next tag, short tags from one block and long ones byte by byte, against TagName and
// the lowering rule spelled out, on random tags with and without text after them.
#include "walk_tag.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velldoc
