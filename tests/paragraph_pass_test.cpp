// The paragraph pass: the kinds of paragraph, the tag walk of a text paragraph, and empty spans.
#include <gtest/gtest.h>

#include <random>

#include "paragraph_classify.hpp"
#include "paragraph_reduce.hpp"
#include "plain_definitions.hpp"
#include "span_drop.hpp"

namespace velldoc {
namespace {

constexpr FormattingMode kMax = FormattingMode::MaximumCorrespondence;
constexpr FormattingMode kApprox = FormattingMode::ApproximateCorrespondence;
constexpr FormattingMode kClean = FormattingMode::DocumentCleaning;

// The verdict is 1 for visible text, 0 for exactly one no-break space and -1 for nothing. Two such
// spaces already count as text. Characters before the first tag do not count, as "abc" shows, and
// neither do blanks, line breaks, attribute values or a tag that is not closed.
TEST(CheckVisibleText, CountsOnlyTextOutsideTags) {
  const struct {
    const char* fragment;
    int verdict;
  } cases[] = {{"<p>x</p>", 1},        {"<p>&nbsp;</p>", 0},        {"<p> \r\n </p>", -1},
               {"abc", -1},            {"<p>a<b", 1},               {"<p><b", -1},
               {"<p>&nbsp;<o:p></o:p>", 0}, {"<p>&nbsp;&nbsp;", 1}, {"<p><span>&nbsp;</span>", 0},
               {"<p x='a b'>", -1}};
  for (const auto& c : cases) EXPECT_EQ(static_cast<int>(CheckVisibleText(c.fragment)), c.verdict) << c.fragment;
}

// A word outranks a picture, so a picture beside "word" makes a text paragraph, while a picture
// beside one no-break space has a kind of its own. Without an end tag the element is Empty, even
// if it holds text.
TEST(ClassifyParagraph, KindsByTextAndPicture) {
  const struct {
    const char* element;
    ParagraphKind kind;
  } cases[] = {{"<p>text</p>", ParagraphKind::Text},
               {"<p><img src=x></p>", ParagraphKind::Picture},
               {"<p><img src=x>&nbsp;</p>", ParagraphKind::PictureWithSpace},
               {"<p>&nbsp;</p>", ParagraphKind::Space},
               {"<p></p>", ParagraphKind::Empty},
               {"<p>text", ParagraphKind::Empty},
               {"<p><img src=x>word</p>", ParagraphKind::Text}};
  for (const auto& c : cases) EXPECT_EQ(ClassifyParagraph(c.element, "p"), c.kind) << c.element;
}

// The shipped classifier must agree with the plain one on random joins of these parts, which
// include near misses: "</P>" differs from the end tag by case alone, and "</pre>" shares its
// first three characters.
TEST(ClassifyParagraph, MatchesItsFirstDefinitionOnGeneratedElements) {
  const std::string_view parts[] = {"<p>", "</p>", "</P>", "</pre>", "<img src=x>", "<i>", "&nbsp;", "word", " ",
                                    "<", ">", "<span>", "</span>", "\r\n"};
  std::mt19937 random(31);
  // The count is drawn once, when the loop starts, so an element gets from zero to eight parts
  // after its start tag.
  for (int round = 0; round < 5000; ++round) {
    std::string element = "<p class=x>";
    for (std::size_t count = random() % 9; count > 0; --count) element += parts[random() % std::size(parts)];
    // No part can form an h1 end tag, so the second name exercises elements whose end is missing.
    for (const std::string_view name : {"p", "h1"}) {
      ASSERT_EQ(static_cast<int>(ClassifyParagraph(element, name)), plain::ClassifyParagraph(element, name)) << element;
    }
  }
}

// The walk's verdict, with its one scan for pictures and links, against the classification and the literal
// searches after it: a picture paragraph with a link or a second picture anywhere is walked as text.
TEST(ClassifyParagraph, WalkVerdictMatchesTheLiteralSearches) {
  // Several parts sit on the edge of the literal rule. The capital "<IMG" does not count as a
  // picture, and "<a" followed by a line break does not count as a link, but a bare "<a" becomes
  // one when the next part is a blank.
  const std::string_view parts[] = {"</p>", "<img src=x>", "<IMG src=x>", "<img", "<a href=y>", "<a", "<a\r\n",
                                    "&nbsp;", "word", " ", "<", ">", "<span>", "<b>"};
  std::mt19937 random(37);
  for (int round = 0; round < 20000; ++round) {
    std::string element = random() % 2 ? "<p>" : "<p class=x>";
    for (std::size_t count = random() % 12; count > 0; --count) element += parts[random() % std::size(parts)];
    for (const std::string_view name : {"p", "h1"}) {
      // KindOf does not look for the end tag itself but is handed its place. That is npos when
      // there is none, which for h1 is the case each time.
      const std::size_t endTagAt = element.find(std::string("</").append(name));
      const ParagraphLook look = KindOf(element, name, endTagAt);
      // The plain version returns the kind as a number. 1 and 2 are the two picture kinds and 3 is
      // text.
      int expected = plain::ClassifyParagraph(element, name);
      const std::size_t first = element.find("<img");
      // Searching from first + 4 steps over the picture already found, so a hit is a second one.
      // Both searches cover the whole element, also what stands after its end tag.
      if ((expected == 1 || expected == 2) &&
          (element.find("<a ") != std::string::npos || element.find("<img", first + 4) != std::string::npos)) {
        expected = 3;
      }
      ASSERT_EQ(static_cast<int>(look.kind), expected) << element;
      // The picture's place is compared just for elements that are still picture paragraphs after
      // the correction above. For the other kinds the test asks nothing of firstPicture.
      if (expected == 1 || expected == 2) {
        ASSERT_EQ(look.firstPicture, first) << element;
      }
    }
  }
}

// One row of the table below. The label becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct ReduceCase {
  const char* label;
  FormattingMode mode;
  const char* element;
  const char* expected;
};

// The fixture is empty because it serves only to carry the row. Each row runs as a test of its
// own, so one failure does not hide the rest.
class ReduceParagraphTest : public testing::TestWithParam<ReduceCase> {};

// The context is built anew for each row, so no counter or default leaks from one case into
// another. The font size is the one default set here.
TEST_P(ReduceParagraphTest, RewritesTheElement) {
  const ReduceCase& c = GetParam();
  PassContext context;
  context.mode = c.mode;
  context.defaults.fontSize = "font-size:12.0pt";
  std::string element = c.element;
  // The element is rewritten in place, and the return value is the text left behind an early end
  // tag. In these rows the walk reaches the end, so nothing may come back.
  EXPECT_EQ(ReduceParagraph(element, "p", context), "");
  EXPECT_EQ(element, c.expected);
}

// Many rows share an input and differ in mode. A paragraph with a lone space stays under kMax and
// becomes an empty string under kApprox; alignment stays as a style under kMax and as an attribute
// under kApprox. A picture alone loses its paragraph under kClean, unless the paragraph is
// centred. Between two tags, a no-break space and a blank shrink to one blank, but after a letter,
// as in "a &nbsp;", they stay. A script goes with its content when it has an end tag; without one,
// the tag goes and the text after it stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReduceParagraphTest,
    testing::Values(
        ReduceCase{"PlainTextMax", kMax, "<p class=msonormal>Hello</p>", "<p>Hello</p>"},
        ReduceCase{"PlainTextClean", kClean, "<p class=msonormal>Hello</p>", "<p>Hello</p>"},
        ReduceCase{"SpaceMax", kMax, "<p class=msonormal><o:p>&nbsp;</o:p></p>", "<p>&nbsp;</p>"},
        ReduceCase{"SpaceApprox", kApprox, "<p class=msonormal><o:p>&nbsp;</o:p></p>", ""},
        ReduceCase{"RevealedSpace", kMax,
                   "<p class=msonormal><![if !supportEmptyParas]>&nbsp;<![endif]><o:p></o:p></p>", "<p>&nbsp;</p>"},
        ReduceCase{"EmptyClean", kClean, "<p class=msonormal></p>", ""},
        ReduceCase{"OfficeTagPairsGo", kApprox, "<p>a<o:p></o:p><o:p></O:P>b<o:p></o:p></p>", "<p>ab</p>"},
        ReduceCase{"OfficeEndTagWithoutItsClose", kApprox, "<p>a<o:p></o:p</p>", "<p>a</o:p</p>"},
        ReduceCase{"BlanksMax", kMax, "<p class=msonormal>   </p>", "<p>&nbsp;</p>"},
        ReduceCase{"TwoSpacesAreText", kApprox, "<p>&nbsp;&nbsp;</p>", "<p>&nbsp;&nbsp;</p>"},
        ReduceCase{"AlignApprox", kApprox,
                   "<p class=msonormal align=center style='text-align:center'><b>Title</b></p>",
                   "<p align=center><b>Title</b></p>"},
        ReduceCase{"AlignMax", kMax, "<p class=msonormal align=center style='text-align:center'><b>Title</b></p>",
                   "<p style='text-align:center'><b>Title</b></p>"},
        ReduceCase{"BgcolorOnlyApprox", kApprox, "<p bgcolor=red align=left>x</p>", "<p align=left bgcolor=red>x</p>"},
        ReduceCase{"BgcolorNotClean", kClean, "<p bgcolor=red>x</p>", "<p>x</p>"},
        ReduceCase{"JoinsBoldRuns", kApprox, "<p><b>one</b><b>two</b><u>a</u><u>b</u></p>",
                   "<p><b>onetwo</b><u>a</u><u>b</u></p>"},
        ReduceCase{"BlankBetweenTagsStaysOne", kApprox, "<p><b>one</b> <i>two</i>&nbsp; <i>x</i>a &nbsp;</p>",
                   "<p><b>one</b> <i>two</i> <i>x</i>a &nbsp;</p>"},
        ReduceCase{"SpaceRunsBetweenWords", kApprox, "<p><b>Sticky Keys:</b>&nbsp;<span>Press</span></p>",
                   "<p><b>Sticky Keys:</b> Press</p>"},
        ReduceCase{"InlineTags", kApprox,
                   "<p><b style='x'>a</b><a href='Doc.htm'>l</a><br><font face=x>f</font><img src=\"x.gif\"> t</p>",
                   "<p><b>a</b><a href='Doc.htm'>l</a><br>f<img src=\"x.gif\"> t</p>"},
        ReduceCase{"PictureInTextKeepsCase", kMax, "<p>See <img width=5 src=\"Report_files/Image1.GIF\"></img>here</p>",
                   "<p>See <img src=\"Report_files/Image1.GIF\" width=5>here</p>"},
        ReduceCase{"PictureWithoutSrcInText", kApprox, "<p>a<img alt=x>b</p>", "<p>ab</p>"},
        ReduceCase{"HiddenSpanGoesWithItsContent", kClean,
                   "<p>a<span style='display:none'>PAGEREF _Toc1 <span>\\h</span></span>b</p>", "<p>ab</p>"},
        ReduceCase{"HiddenSpanUnclosed", kApprox, "<p>a<span style='display:none'>b</p>", "<p>ab</p>"},
        ReduceCase{"SpansCleaning", kClean, "<p><span style='color:red'>a</span></p>", "<p>a</p>"},
        ReduceCase{"SpansKeptApprox", kApprox, "<p><span style='color:red'>a</span></p>",
                   "<p><span style='color:red'>a</span></p>"},
        ReduceCase{"PictureClean", kClean, "<p class=msonormal><img width=10 src=\"a.files/i.gif\"></p>",
                   "<img src=\"a.files/i.gif\" width=10>\r\n"},
        ReduceCase{"PictureApprox", kApprox, "<p class=msonormal>&nbsp;<img width=10 src=\"a.files/i.gif\"></p>",
                   "<p><img src=\"a.files/i.gif\" width=10>\r\n</p>"},
        ReduceCase{"CentredPictureClean", kClean, "<p class=msonormal align=center><img src=\"a.gif\"></p>",
                   "<p align=center><img src=\"a.gif\">\r\n</p>"},
        ReduceCase{"CentredPictureMax", kMax,
                   "<p class=msonormal align=center style='text-align:center'>&nbsp;<img src=\"a.gif\"></p>",
                   "<p align=center><img src=\"a.gif\">\r\n</p>"},
        ReduceCase{"LinkedPictureKeepsItsLink", kClean,
                   "<p class=msonormal><a href=\"Big.jpg\"><img src=\"a.files/Small.gif\"></a></p>",
                   "<p><a href=\"Big.jpg\"><img src=\"a.files/Small.gif\"></a></p>"},
        ReduceCase{"LinkKeepsItsLetters", kApprox,
                   "<p><A HREF=\"Chapter2.htm#Top\">Two</A> and <a name=\"_Toc1\">x</a></p>",
                   "<p><a HREF=\"Chapter2.htm#Top\">Two</a> and <a name=\"_Toc1\">x</a></p>"},
        ReduceCase{"LineBreaksStay", kClean,
                   "<p>12 Main St<br clear=all>Springfield<br><![if !supportLineBreakNewLine]><br><![endif]></p>",
                   "<p>12 Main St<br>Springfield<br><br></p>"},
        ReduceCase{"LineBreakInItsOwnSpan", kApprox, "<p>a<span style='color:red'><br></span>b</p>",
                   "<p>a<span style='color:red'><br></span>b</p>"},
        ReduceCase{"LessThanInText", kApprox, "<p>if a < b and c <= 2 then <b>x</b></p>",
                   "<p>if a < b and c <= 2 then <b>x</b></p>"},
        ReduceCase{"ScriptGoesWhole", kApprox,
                   "<p>a<SCRIPT language=JavaScript>var b = window.navigator; if (b<c) x();</Script >c</p>",
                   "<p>ac</p>"},
        ReduceCase{"ScriptWithoutEnd", kApprox, "<p>a<script>b</p>", "<p>ab</p>"},
        ReduceCase{"PictureKeepsCase", kApprox, "<p><IMG SRC=\"x.gif\"><img src=\"A.gif\"></p>",
                   "<p><img src=\"A.gif\">\r\n</p>"},
        ReduceCase{"KeepsEveryPicture", kClean, "<p><img src=\"a.gif\">&nbsp;<img src=\"b.gif\"></p>",
                   "<p><img src=\"a.gif\"> <img src=\"b.gif\"></p>"},
        ReduceCase{"SecondStartTag", kApprox, "<p>a<p class=x>b</p>", "<p>a<p>b</p>"},
        ReduceCase{"LineBreaksBecomeBlanks", kApprox, "<p>a\r\nb</p>", "<p>a b</p>"}),
    [](const testing::TestParamInfo<ReduceCase>& info) { return std::string(info.param.label); });

TEST(ReduceParagraph, LoneLessThanKeepsTextAndEnds) {
  // "a < b</p>" makes one tag of "< b</p>"; the walk used to search on for a "</p>" forever.
  PassContext context;
  // The capital B shows that the stretch from the lone sign onwards is copied as it stands,
  // although it is read as a tag, whereas names of real tags are lowered.
  std::string element = "<p>a < B</p>";
  EXPECT_EQ(ReduceParagraph(element, "p", context), "");
  EXPECT_EQ(element, "<p>a < B</p>");
}

TEST(ReduceParagraph, EarlyEndTagHandsBackTheRest) {
  // "</P>" lowercases to "</p>" and ends the walk; what follows it is returned, not thrown away.
  PassContext context;
  std::string element = "<p>a</P><table><tr><td>x</td></tr></table><p>b</p>";
  // The walk stops at the first end tag although another follows later. The element keeps just the
  // first paragraph, so a caller has to go on with the returned text or the table and the second
  // paragraph are lost.
  EXPECT_EQ(ReduceParagraph(element, "p", context), "<table><tr><td>x</td></tr></table><p>b</p>");
  EXPECT_EQ(element, "<p>a</p>");
}

// A start tag is paired with the nearest end tag, without regard to nesting. In the third row the
// outer start, the inner start and the first end tag go as one span, so the tally is 1 and the
// second end tag remains. A span holding blanks or no-break spaces leaves a single blank, so "one"
// and "two" do not run together. A picture counts as content, and a start or end tag without its
// partner stays.
TEST(DropEmptySpans, RemovesSpansWithoutVisibleText) {
  const struct {
    const char* element;
    const char* expected;
    int dropped;
  } cases[] = {{"<p><span style='font-size:14.0pt'></span>x</p>", "<p>x</p>", 1},
               {"<p><span lang=en-us>x</span></p>", "<p><span lang=en-us>x</span></p>", 0},
               {"<p><span><span></span></span>x</p>", "<p></span>x</p>", 1},
               {"<p><span>&nbsp;</span>a<span> </span></p>", "<p> a </p>", 2},
               {"<p>one<span style='mso-spacerun:yes'>&nbsp; </span>two</p>", "<p>one two</p>", 1},
               {"<p><span><img src=x></span>a</p>", "<p><span><img src=x></span>a</p>", 0},
               {"a</span>b<span>c</span>", "a</span>b<span>c</span>", 0},
               {"<span>unclosed", "<span>unclosed", 0}};
  for (const auto& c : cases) {
    // The tally is added to and not reset by the call, so each row needs a context that starts
    // from zero.
    PassContext context;
    std::string element = c.element;
    DropEmptySpans(element, context);
    EXPECT_EQ(element, c.expected) << c.element;
    // Here the tally goes up by one for each dropped span, so it can be compared directly with the
    // count in the row.
    EXPECT_EQ(context.keptTagTally, c.dropped) << c.element;
  }
}

}  // namespace
}  // namespace velldoc
