// The style attribute filter: which properties each mode keeps, and the span end tag that goes with a
// dropped span.
#include "style_filter.hpp"

#include <gtest/gtest.h>

#include <random>

#include "plain_definitions.hpp"

namespace velldoc {
namespace {

// Checks FilterStyle, which rewrites a start tag and the text after it in place, through a table
// of inputs and expected results per formatting mode. Where the rebuilt tag comes out empty, the
// tag is dropped, and the span rows then expect the matching end tag to be gone from the rest too.
// The tests after the table pin the steps by themselves: matching a property, reading points,
// removing the end tag. The random test runs the removal on a WalkText and on a plain string side
// by side and demands equal text after every step.
constexpr FormattingMode kMax = FormattingMode::MaximumCorrespondence;
constexpr FormattingMode kApprox = FormattingMode::ApproximateCorrespondence;
constexpr FormattingMode kClean = FormattingMode::DocumentCleaning;

// The values that count as nothing special. A span with font-size:12.0pt equals the default and
// loses the property, while 14.0pt differs and keeps it. The font name is compared with its case,
// so "times new roman" in lower case is kept as a different font.
ParagraphDefaults NormalStyle() {
  ParagraphDefaults defaults;
  defaults.fontSize = "font-size:12.0pt";
  defaults.fontFamily = "font-family:\"Times New Roman\"";
  return defaults;
}

// One row of the table. The label becomes part of the test's name, so it has to be unique and made
// of letters, digits and underscores, as GoogleTest requires. An empty expectedTag stands for a
// dropped tag.
struct FilterCase {
  const char* label;
  FormattingMode mode;
  const char* name;
  const char* tag;
  const char* rest;
  const char* expectedTag;
  const char* expectedRest;
};

class FilterStyleTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterStyleTest, RebuildsTheTag) {
  const FilterCase& c = GetParam();
  // FilterStyle changes both strings, so the row's literals are copied into strings of their own
  // first.
  std::string tag = c.tag;
  std::string rest = c.rest;
  FilterStyle(tag, rest, NormalStyle(), c.name, c.mode);
  EXPECT_EQ(tag, c.expectedTag);
  EXPECT_EQ(rest, c.expectedRest);
}

// The rows come in contrasts: margins and alignment survive under kMax, yet the same kinds of
// property under kApprox leave a bare "<p>". Kept margins lose their fraction (36.0pt becomes
// 36pt), but a font size stays as written (9.0pt). The output order is fixed, not taken from the
// source: color, text-align, font-size comes out as font-size, text-align, color. A paragraph with
// nothing left keeps its "<p>" and its end tag, where a span vanishes with both.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterStyleTest,
    testing::Values(
        FilterCase{"NormalSizeKeepsNothing", kMax, "span", "<span style='font-size:12.0pt;mso-bidi-font-size:10.0pt'>",
                   "x</span>y", "", "xy"},
        FilterCase{"OtherSizeStays", kClean, "span", "<span style='font-size:14.0pt;mso-bidi-font-size:10.0pt'>",
                   "x</span>", "<span style='font-size:14.0pt'>", "x</span>"},
        FilterCase{"MarginsToWholePoints", kMax, "p",
                   "<p class=msonormal style='margin-left:36.0pt;text-indent:-18.0pt;mso-list:l0 level1 lfo1'>", "",
                   "<p style='margin-left:36pt;text-indent:-18pt'>", ""},
        FilterCase{"MarginsOnlyUnderMaximum", kApprox, "p", "<p style='margin-left:36.0pt;text-indent:-18.0pt'>", "",
                   "<p>", ""},
        FilterCase{"NoStyleSpanDroppedWithEnd", kApprox, "span", "<span lang=en-us>", "a</span>b", "", "ab"},
        FilterCase{"NoStyleParagraph", kMax, "p", "<p class=msonormal>", "a</p>", "<p>", "a</p>"},
        FilterCase{"BackgroundColorIsNoColor", kApprox, "span", "<span style='background-color:red'>", "a</span>", "",
                   "a"},
        FilterCase{"ColorAndAlignOrder", kMax, "p", "<p style='color:red;text-align:center;font-size:9.0pt'>", "",
                   "<p style='font-size:9.0pt;text-align:center;color:red'>", ""},
        FilterCase{"AlignOnlyUnderMaximum", kApprox, "p", "<p style='text-align:center'>", "", "<p>", ""},
        FilterCase{"NestedSpanCounted", kApprox, "span", "<span style='mso-spacerun:yes'>",
                   "a<span style='color:red'>b</span>c</span>d", "", "a<span style='color:red'>b</span>cd"},
        FilterCase{"WordSpanInTextIsNoTag", kApprox, "span", "<span>", "the span xspan </span>!", "", "the span xspan !"},
        FilterCase{"NoCloseLeavesRest", kApprox, "span", "<span>", "no end here", "", "no end here"},
        FilterCase{"FontFamilyCaseMatters", kApprox, "span", "<span style='font-family:\"times new roman\"'>", "",
                   "<span style='font-family:\"times new roman\"'>", ""},
        FilterCase{"LoneSemicolonIsNothing", kApprox, "p", "<p style='color", "", "<p>", ""}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.label); });

// The name is sought as plain text, and only its first occurrence is judged. In the first input
// that occurrence is the tail of mso-bidi-font-size, so the answer is Absent although a real
// font-size follows. A declaration runs up to the closing quote; "color:red" with nothing to end
// it still counts as Differs, but its declaration is empty.
TEST(MatchCssProperty, OnlyTheFirstOccurrenceCounts) {
  EXPECT_EQ(MatchCssProperty("mso-bidi-font-size:10pt;font-size:14pt'", "font-size", "x").match, CssMatch::Absent);
  CssProperty property = MatchCssProperty("font-size:14pt'", "font-size", "font-size:14pt");
  EXPECT_EQ(property.match, CssMatch::Equals);
  EXPECT_EQ(property.declaration, "font-size:14pt");
  property = MatchCssProperty("a;color:red'", "color", " ");
  EXPECT_EQ(property.match, CssMatch::Differs);
  EXPECT_EQ(property.declaration, "color:red");
  property = MatchCssProperty("color:red", "color", " ");
  EXPECT_EQ(property.match, CssMatch::Differs);
  EXPECT_EQ(property.declaration, "");
}

// The unit is not converted (2cm gives 2), a fraction is cut off (.5pt gives 0), and a blank
// between digits is passed over (1 2pt gives 12). Text without a number gives 0. Huge values stop
// at 2147483647 on either side of zero, so the lower limit is -2147483647 and not one less.
TEST(ParsePoints, WholePointsTowardZero) {
  const struct {
    const char* declaration;
    std::int64_t points;
  } cases[] = {{"margin-left:36.0pt", 36},
               {"text-indent:-18.0pt", -18},
               {"margin-left:2cm", 2},
               {"margin-left:.5pt", 0},
               {"margin-left:0cm", 0},
               {"margin-left", 0},
               {"margin-left:auto", 0},
               {"margin-left:1 2pt", 12},
               {"margin-left:99999999999999999999999pt", 2147483647},
               {"margin-left:-99999999999999999999999pt", -2147483647}};
  for (const auto& c : cases) EXPECT_EQ(ParsePoints(c.declaration), c.points) << c.declaration;
}

// A walk drops span after span from its rest; the remembered searches must give what searching anew gives.
TEST(DropMatchingSpanCloseEquivalence, RememberedSearchesMatchThePlainOnes) {
  // The long filler moves the tags across the blocks of the wide search, and "sxxn" stops it as "span" does.
  static const char* const kTokens[] = {"<span>", "</span>", "span", "x", "<spanspan", "/span", " ", "<span lang=x>",
                                        "</spanspan", "sxxn", "<sp", "an", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"};
  // The fixed seed repeats the same sequence on each run, so the round and step in a failure
  // message lead back to the same text.
  std::mt19937 random(17);
  for (int round = 0; round < 3000; ++round) {
    std::string model;
    // The token count is drawn once, when the loop starts: 0 to 29 tokens.
    for (std::size_t i = random() % 30; i > 0; --i) model += kTokens[random() % std::size(kTokens)];
    WalkText text(model);
    for (int step = 0; step < 10 && !model.empty(); ++step) {
      const std::size_t advance = random() % 8;
      text.Advance(advance);
      // The string clamps the count itself, while Advance above gets it unclamped: with 3 bytes
      // left and an advance of 7, both sides must end up empty.
      model.erase(0, std::min(advance, model.size()));
      DropMatchingSpanClose(text);
      plain::DropMatchingSpanClose(model);
      ASSERT_EQ(text.Rest(), model) << "round " << round << " step " << step;
    }
  }
}

TEST(DropMatchingSpanClose, RemovesSevenCharactersBeforeTheClosingMatch) {
  // The inner "<span>" raises the depth, so the first "</span>" closes it and the second one,
  // between c and d, is removed.
  std::string rest = "a<span>b</span>c</span>d";
  DropMatchingSpanClose(rest);
  EXPECT_EQ(rest, "a<span>b</span>cd");
  rest = "x</span";
  DropMatchingSpanClose(rest);
  EXPECT_EQ(rest, "x");  // the search position lies one past the end: six characters go
}

}  // namespace
}  // namespace velldoc
