// The body tag rules, tag by tag and mode by mode.
#include "body_walk.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "optimize_document.hpp"
#include "tag_memo.hpp"

namespace velldoc {
namespace {

// Checks the rewriting of body tags by running WalkBodyPiece on short pieces of HTML and comparing
// the text written and the tally of kept tags. Each test goes through Walk, which sets up a fresh
// context and returns the results. A table of cases fixes the exact output for each of the three
// modes. Other tests compare two ways of walking the same piece, with and without a memo or with
// counts told and counts scanned, and so need no expected text. The last ones cover the stop at
// the html tag and the count itself.
constexpr FormattingMode kMax = FormattingMode::MaximumCorrespondence;
constexpr FormattingMode kApprox = FormattingMode::ApproximateCorrespondence;
constexpr FormattingMode kClean = FormattingMode::DocumentCleaning;

// What a test can observe of one walk: the text after compaction, whether the html tag was met,
// and the tally of kept tags.
struct WalkResult {
  std::string out;
  bool metHtml;
  std::int64_t kept;
};

// Runs one piece through a new context, so that nothing passes from one walk to the next except a
// memo the caller hands in. That memo is borrowed and may serve many calls. With countByScan the
// walk gives the reference result that the told counts are held against.
WalkResult Walk(const std::string& piece, FormattingMode mode, TagMemo* memo = nullptr, bool countByScan = false) {
  PassContext context;
  context.mode = mode;
  context.memo = memo;
  context.countByScan = countByScan;
  // The marker "<..>" ends each piece and shows in the results: it adds one to the tally, and text
  // directly before it is not written, so "a<b>text" gives "a<b>". This is why many cases end in
  // "<br>".
  WalkText text(piece + "<..>");
  WalkResult result;
  result.metHtml = WalkBodyPiece(text, result.out, context);
  // The expected texts are those after this step, so a case fixes the walk and the compaction
  // together.
  CompactBodyTail(result.out, 0);
  result.kept = context.keptTagTally;
  return result;
}

// One piece and its expected output in the three modes. The label becomes part of the test's name,
// so it must be unique and made of letters, digits or underscores.
struct RuleCase {
  const char* label;
  const char* piece;
  const char* max;
  const char* approx;
  const char* clean;
};

class BodyRuleTest : public testing::TestWithParam<RuleCase> {};

// Each mode walks the piece anew and without a memo, so a failure in one mode does not influence
// the others. EXPECT lets all three be reported at once.
TEST_P(BodyRuleTest, RewritesByModeAndName) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(Walk(c.piece, kMax).out, c.max);
  EXPECT_EQ(Walk(c.piece, kApprox).out, c.approx);
  EXPECT_EQ(Walk(c.piece, kClean).out, c.clean);
}

// The outputs stand in the order maximum, approximate, cleaning. CellWidth shows the difference:
// width=319 stays in the first and goes in the other two, while valign=top goes in all three. In
// ShadedCell the background of the style becomes bgcolor=#d9d9d9 in the first two modes and is
// dropped in cleaning. EmptyParagraph is kept as "<p>&nbsp;</p>" only in maximum. A change to a
// rule needs all three columns looked at, even where they are equal.
INSTANTIATE_TEST_SUITE_P(
    Rules, BodyRuleTest,
    testing::Values(
        RuleCase{"OfficeTags", "x<o:p></o:p>y<v:shape id=a></v:shape>", "xy", "xy", "xy"},
        RuleCase{"Comments", "<![if !supportLists]>a<![endif]><!-- c -->", "a", "a", "a"},
        RuleCase{"Inline", "<B>a</B><b style='x'><br clear=all style='x'><sub>", "<b>a</b><b><br><sub>",
                 "<b>a</b><b><br><sub>", "<b>a</b><b><br><sub>"},
        RuleCase{"Containers", "<div class=Section1>a</div><font face=Arial>b</font>", "<div>\r\na</div>\r\nb",
                 "<div>\r\na</div>\r\nb", "<div>\r\na</div>\r\nb"},
        RuleCase{"CentredDiv", "<DIV align=center><table></table></div>",
                 "<div align=center>\r\n<table>\r\n</table>\r\n</div>\r\n",
                 "<div align=center>\r\n<table>\r\n</table>\r\n</div>\r\n",
                 "<div align=center>\r\n<table>\r\n</table>\r\n</div>\r\n"},
        RuleCase{"Table",
                 "<table border=1 cellspacing=0 cellpadding=0 width=100% style='border-collapse:collapse'></table>",
                 "<table border=1 width=100%>\r\n</table>\r\n", "<table border=1 width=100%>\r\n</table>\r\n",
                 "<table border=1 width=100%>\r\n</table>\r\n"},
        RuleCase{"CellWidth", "<td width=319 valign=top style='width:239.25pt'></td>", "<td width=319></td>\r\n",
                 "<td></td>\r\n", "<td></td>\r\n"},
        RuleCase{"CellValign", "<td valign=bottom>", "<td valign=bottom>", "<td>", "<td>"},
        RuleCase{"CellBgcolor", "<td bgcolor=yellow>", "<td bgcolor=yellow>", "<td bgcolor=yellow>", "<td>"},
        RuleCase{"ShadedCell", "<td width=5 style='width:5pt;background:#D9D9D9;padding:0cm'>",
                 "<td width=5 bgcolor=#d9d9d9>", "<td bgcolor=#d9d9d9>", "<td>"},
        RuleCase{"ShadedCellBgcolorWins", "<td bgcolor=red style='background:blue'>", "<td bgcolor=red>",
                 "<td bgcolor=red>", "<td>"},
        RuleCase{"ShadingFirstDeclaration", "<td style=\"mso-background:x; background:navy\">",
                 "<td bgcolor=navy>", "<td bgcolor=navy>", "<td>"},
        RuleCase{"ShadingNotAColour", "<td style='background: red'><td style='background:url(a.gif)'>",
                 "<td><td>", "<td><td>", "<td><td>"},
        RuleCase{"CellColspan", "<td colspan=2 rowspan=2>", "<td colspan=2>", "<td colspan=2>", "<td colspan=2>"},
        RuleCase{"RowHeight", "<tr style='height:20.0pt'></tr>", "<tr height:20.0pt'>\r\n</tr>\r\n",
                 "<tr>\r\n</tr>\r\n", "<tr>\r\n</tr>\r\n"},
        RuleCase{"Heading", "<h1 align=center style='x'>a</h1>", "<h1 align=center>a</h1>\r\n",
                 "<h1 align=center>a</h1>\r\n", "<h1 align=center>a</h1>\r\n"},
        RuleCase{"OthersKeepTheirLetters",
                 "<A HREF='Doc.htm'>l</A><OL type=A><li>x</OL><st1:City W:ST=\"on\">Kyiv</st1:City><HR>",
                 "<a HREF='Doc.htm'>l</a><ol type=A><li>x</ol><st1:City W:ST=\"on\">Kyiv</st1:City><hr>",
                 "<a HREF='Doc.htm'>l</a><ol type=A><li>x</ol><st1:City W:ST=\"on\">Kyiv</st1:City><hr>",
                 "<a HREF='Doc.htm'>l</a><ol type=A><li>x</ol><st1:City W:ST=\"on\">Kyiv</st1:City><hr>"},
        RuleCase{"LessThanBeginsNoTag", "if a < b and c <= 2 <>x<br>", "if a < b and c <= 2 <>x<br>",
                 "if a < b and c <= 2 <>x<br>", "if a < b and c <= 2 <>x<br>"},
        RuleCase{"ScriptGoesWhole", "a<script type=text/javascript>if (a<b) alert(\"x\");</SCRIPT>b<br>", "ab<br>",
                 "ab<br>", "ab<br>"},
        RuleCase{"BlanksInText", "a   b<br>   ", "a b<br>", "a b<br>", "a b<br>"},
        RuleCase{"TextBeforeMarkerIsNotWritten", "a<b>text", "a<b>", "a<b>", "a<b>"},
        RuleCase{"Span", "<span style='color:red'>a</span><span lang=x>b</span><br>",
                 "<span style='color:red'>a</span>b<br>", "<span style='color:red'>a</span>b<br>",
                 "<span style='color:red'>a</span>b<br>"},
        RuleCase{"PictureKeepsCase", "<IMG WIDTH=5 SRC=\"A.gif\">", "<img SRC=\"A.gif\" width=5>\r\n",
                 "<img SRC=\"A.gif\" width=5>\r\n", "<img SRC=\"A.gif\" width=5>\r\n"},
        RuleCase{"HiddenSpan", "a<span style='display:none'>x<span>y</span></span>b<br>", "ab<br>", "ab<br>", "ab<br>"},
        RuleCase{"HiddenSpanUnclosed", "a<span style='display:none'>x<br>", "ax<br>", "ax<br>", "ax<br>"},
        RuleCase{"Paragraph", "<p class=MsoNormal>a<o:p></o:p></p>b<br>", "<p>a</p>\r\nb<br>",
                 "<p>a</p>\r\nb<br>", "<p>a</p>\r\nb<br>"},
        RuleCase{"EmptyParagraph", "<p class=MsoNormal><o:p>&nbsp;</o:p></p>", "<p>&nbsp;</p>\r\n", "", ""},
        RuleCase{"StrayEndTagAlone", "a</p>b</p>c<br>", "abc<br>", "abc<br>", "abc<br>"},
        RuleCase{"ParagraphWithoutEnd", "<p class=x align=right>text<b>bold</b>", "<p>text<b>bold</b>",
                 "<p align=right>text<b>bold</b>", "<p align=right>text<b>bold</b>"},
        RuleCase{"EarlyUppercaseEnd", "<P>First</P><TABLE><TR><TD>cell</TD></TR></TABLE><p>Last</p>",
                 "<p>First</p>\r\n<table>\r\n<tr>\r\n<td>cell</td>\r\n</tr>\r\n</table>\r\n<p>Last</p>\r\n",
                 "<p>First</p>\r\n<table>\r\n<tr>\r\n<td>cell</td>\r\n</tr>\r\n</table>\r\n<p>Last</p>\r\n",
                 "<p>First</p>\r\n<table>\r\n<tr>\r\n<td>cell</td>\r\n</tr>\r\n</table>\r\n<p>Last</p>\r\n"},
        RuleCase{"SwallowedMarker", "a <B", "a <B", "a <B", "a <B"}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.label); });

// A piece of up to most - 1 parts drawn from parts.
std::string RandomPiece(std::mt19937& random, const std::vector<std::string>& parts, std::size_t most) {
  std::string piece;
  // The count may be 0, which leaves an empty piece and a walk over the marker alone. Both most
  // and the size of parts must be above zero, as they are divisors.
  for (std::size_t count = random() % most; count > 0; --count) piece += parts[random() % parts.size()];
  return piece;
}

// The same pieces walked with one memo for all of them and without: the remembered tags are those the rules
// rebuild, hidden and dropped spans included, so nothing of what the walk writes or counts may differ.
TEST(WalkBodyPiece, AMemoChangesNothingWritten) {
  // The list is short, so the same tags come back in many pieces and the memo gets used. The
  // picture tags stand both alone and inside a paragraph, and start and end tags are drawn without
  // regard to balance.
  const std::vector<std::string> parts = {
      "<span style='font-size:14.0pt;mso-bidi-font-size:12.0pt'>", "<span style='mso-spacerun:yes'>",
      "<SPAN style='display:none'>", "<span lang=EN-US>", "</span>", "<p class=MsoNormal style='text-align:center'>",
      "<p align=center bgcolor=red>", "<p>", "</p>", "<td width=50 valign=top style='background:#d9d9d9'>",
      "<TD colspan=2 bgcolor=yellow>", "</td>", "<tr style='height:20pt'>", "<table border=1 width=100>",
      "</tr>", "</table>", "text ", "&nbsp;", " ", "<img src=\"a.files/image001.gif\" width=5 HEIGHT=6>",
      "<IMG SRC=\"B.gif\" WIDTH=7 alt=\"x\">", "<img width=3>", "<p><IMG SRC=\"B.gif\" WIDTH=7 alt=\"x\"></p>",
      "<p align=center><img src=\"a.files/image001.gif\" width=5 HEIGHT=6></p>"};
  // The fixed seed gives the same pieces on every run, so a failure can be repeated. The generator
  // runs on from mode to mode, so each mode gets pieces of its own.
  std::mt19937 random(17);
  for (const FormattingMode mode : {kMax, kApprox, kClean}) {
    // Each mode has its own memo, because the same tag is rebuilt differently by mode: a cell's
    // width stays only in maximum.
    TagMemo memo;
    for (int round = 0; round < 300; ++round) {
      const std::string piece = RandomPiece(random, parts, 40);
      const WalkResult plain = Walk(piece, mode);
      const WalkResult remembered = Walk(piece, mode, &memo);
      // ASSERT ends the test at the first difference, and the piece is printed to be walked again
      // alone.
      ASSERT_EQ(remembered.out, plain.out) << piece;
      ASSERT_EQ(remembered.kept, plain.kept) << piece;
    }
  }
}

// The counts that the rules tell, against a scan of what each rule wrote: among texts that hold a "<" that
// begins no tag, tags with a "<" inside, joins of bold, spans that are dropped, and "<p align=x<>", whose
// rebuilt tag ends two characters after a "<".
TEST(WalkBodyPiece, TheCountsThatRulesTellAreThoseOfWhatTheyWrote) {
  // Some parts only gain their meaning from a neighbour: "&nb" followed by "sp;" makes a whole
  // entity, and a lone "<" or "</" runs into whatever is drawn next.
  const std::vector<std::string> parts = {
      "<p>", "<p align=x<>", "<P class=a>", "</p>", "</P >", "<span style='font-size:9pt'>", "<span lang=x>",
      "<span style='color:<red'>", "</span>", "</span x>", "<b>", "</b>", "<i>", "</i>", "<a href=\"x<y\">",
      "<a href=y>", "</a>", "</a<b>", "<br>", "<img src=a.gif>", "<td>", "</td>", "</td<x>", "<tr>", "</tr>",
      "<table>", "</table>", "<h1 align=<>", "</h1>", "<div>", "</div>", "<o:p>", "</o:p>", "<![if x]>",
      "<script>s</script>", "a < b", "<<", "x", " ", "&nbsp;", "<", "<x<y>", "</", "</b><b>", "</i><i>",
      "&nb", "sp;", "&"};
  std::mt19937 random(29);
  for (const FormattingMode mode : {kMax, kApprox, kClean}) {
    TagMemo memo;
    for (int round = 0; round < 2000; ++round) {
      const std::string piece = RandomPiece(random, parts, 30);
      // The scanned walk is the reference, and the two others must reach its tally by what the
      // rules tell.
      const WalkResult scanned = Walk(piece, mode, nullptr, true);
      const WalkResult told = Walk(piece, mode);
      const WalkResult remembered = Walk(piece, mode, &memo);
      // The text is compared as well, since the way of counting must not alter what is written.
      ASSERT_EQ(told.out, scanned.out) << piece;
      ASSERT_EQ(told.kept, scanned.kept) << piece;
      ASSERT_EQ(remembered.kept, scanned.kept) << piece;
    }
  }
}

// A paragraph whose walk knows that each span it wrote shows text is not searched for empty spans: the
// walk's verdict against the search, for spans whose text is a blank, "&nbsp;" whole or cut by a tag, an
// entity that only begins as one, and spans that nest or follow each other.
TEST(WalkBodyPiece, AParagraphNotSearchedForEmptySpansHoldsNone) {
  const std::string kept = "<span style='font-size:9pt'>";
  // Some contents close the outer span and open another, so the "</span>" added below ends the
  // second one: "</span>" followed by a new span gives two empty spans in a row.
  const std::vector<std::string> contents = {
      "", " ", "&nbsp;", "x", "&nb<b>sp;</b>", "&nb<b></b>sp;", "&nbsp;x", "&nbsp<b>;", "&amp;", "<b></b>",
      " &nbsp; ", "&nbsp;&nbsp;", "&", "<i>x</i>", kept + "y</span>", kept + "</span>z", "</span>" + kept,
      "x</span>" + kept + "&nb<i>sp;</i>", "x</span> " + kept + "y"};
  for (const FormattingMode mode : {kMax, kApprox, kClean}) {
    for (const std::string& content : contents) {
      // The letters a and b keep the paragraph itself from being empty, so only the spans decide.
      // An empty content gives "<p>a <span style='font-size:9pt'></span> b</p>".
      const std::string piece = "<p>a " + kept + content + "</span> b</p>";
      const WalkResult searched = Walk(piece, mode, nullptr, true);
      const WalkResult told = Walk(piece, mode);
      // The contents are a fixed list, so EXPECT goes on and reports each one that differs.
      EXPECT_EQ(told.out, searched.out) << piece;
      EXPECT_EQ(told.kept, searched.kept) << piece;
    }
  }
}

// The end tag of html is still written but "after" is not. A piece without that tag ends at the
// marker, and metHtml stays false.
TEST(WalkBodyPiece, StopsAtTheHtmlTag) {
  const WalkResult result = Walk("<p>x</p></body></html>after", kApprox);
  EXPECT_TRUE(result.metHtml);
  EXPECT_EQ(result.out, "<p>x</p>\r\n</body></html>");
  EXPECT_FALSE(Walk("<p>x</p>", kApprox).metHtml);
}

TEST(WalkBodyPiece, CountsStartTagsWrittenAndTheMarker) {
  // The bold tag and the marker make 2; the end tag and the dropped office tags add nothing.
  EXPECT_EQ(Walk("<b>a</b><o:p></o:p>", kApprox).kept, 2);
  // The paragraph and the bold tag count, the dropped span does not, and the 1 is the marker.
  EXPECT_EQ(Walk("<p>a<b>b</b><span lang=x></span></p>", kApprox).kept, 2 + 1);
}

}  // namespace
}  // namespace velldoc
