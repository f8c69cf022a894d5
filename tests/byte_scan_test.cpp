// The wide scans against the standard library's searches on random texts: every length around the block
// sizes, every start, and patterns whose first and last bytes are common.
#include "byte_scan.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "plain_definitions.hpp"
#include "processor.hpp"
#include "text_search.hpp"

namespace velldoc {
namespace {

// Compares the scans with simple reference searches that must give the same position, or npos, for
// the same text. The random texts come from fixed seeds, so a failure repeats on the next run, and
// their small alphabets hold the patterns' own characters, so matches and near matches are
// frequent. Searches that take a start are also asked from one past the end. The last test checks
// lowering in place against a plain byte loop.
TEST(ByteScan, FindPatternAndFindByteAgreeWithStringViewFind) {
  std::mt19937 random(7);
  const std::string_view patterns[] = {"s", "<", "sp", "span", "</p>", "> <", "<!--", "-->", "aa", "aba", "  "};
  for (int round = 0; round < 3000; ++round) {
    const std::string text = plain::RandomText(random, "spa n</>-!b", random() % 70);
    const std::string_view view = text;
    for (const std::string_view pattern : patterns) {
      for (std::size_t from = 0; from <= text.size() + 1; ++from) {
        ASSERT_EQ(FindPattern(view, pattern, from), view.find(pattern, from)) << text << " / " << pattern << " @" << from;
        // The calls with true as last argument run only where the processor has AVX2; the
        // comparison above runs everywhere.
        if (platform::HasAvx2()) {
          ASSERT_EQ(FindPattern(view, pattern, from, true), view.find(pattern, from)) << text << " / " << pattern << " @" << from;
        }
      }
    }
    for (std::size_t from = 0; from <= text.size() + 1; ++from) {
      ASSERT_EQ(FindByte(view, 'n', from), view.find('n', from)) << text;
    }
  }
}

TEST(ByteScan, FindEndTagStartFindsEitherCase) {
  std::mt19937 random(13);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = plain::RandomText(random, "</pPqx", random() % 70);
    const std::string_view view = text;
    for (std::size_t from = 0; from <= text.size() + 1; ++from) {
      // npos is the largest size_t, so min picks the spelling that exists: with no "</p" and a
      // "</P" at 3 it gives 3, and it stays npos when neither is there.
      const std::size_t expected = std::min(view.find("</p", from), view.find("</P", from));
      ASSERT_EQ(FindEndTagStart(view, 'p', from), expected) << text << " @" << from;
      if (platform::HasAvx2()) {
        ASSERT_EQ(FindEndTagStart(view, 'p', from, true), expected) << text << " @" << from << " wide";
      }
    }
  }
}

TEST(ByteScan, FindLoweredFindsWhatASearchOfTheLoweredTextFinds) {
  std::mt19937 random(19);
  const std::string_view patterns[] = {"a", "ab", "b=a", "=", "a=", "</b", "<a ", "ab=ba=ab=ba=ab=ba"};
  for (int round = 0; round < 3000; ++round) {
    // The characters @ [ ` { are the ASCII neighbours of the letter ranges. [ and { differ by the
    // same bit 0x20 as A and a, so lowering without a range check would confuse them.
    const std::string text = plain::RandomText(random, "aAbB<>=/ [{`@", random() % 70);
    const std::string lowered = LowerAscii(text);
    for (const std::string_view pattern : patterns) {
      ASSERT_EQ(FindLowered(text, pattern), std::string_view(lowered).find(pattern)) << text << " / " << pattern;
    }
  }
}

// Byte by byte, as the rule says: A-Z become a-z, and nothing else changes.
std::string LoweredByteByByte(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

TEST(ByteScan, LowerInPlaceLowersOnlyAsciiCapitals) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every.push_back(static_cast<char>(byte));
  // Every length through the short, the eight-byte and the sixteen-byte paths, at starts around the capitals.
  for (std::size_t start = 50; start < 256; start += 13) {
    // Byte i of every has the value i, so start 63 with length 40 covers 63 to 102, and with it
    // the capitals, 65 to 90.
    for (std::size_t length = 0; length <= 40 && start + length <= every.size(); ++length) {
      std::string text = every.substr(start, length);
      LowerInPlace(text.data(), text.size());
      ASSERT_EQ(text, LoweredByteByByte(every.substr(start, length))) << start << "+" << length;
    }
  }
  std::string text = every;
  LowerInPlace(text.data(), text.size());
  EXPECT_EQ(text, LoweredByteByByte(every));
}

}  // namespace
}  // namespace velldoc
