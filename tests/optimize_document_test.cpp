// The pipeline: the new head, the body start tag, the pieces, the counters, progress, and empty cells.
#include "optimize_document.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "cell_fill.hpp"
#include "head_rebuild.hpp"
#include "plain_definitions.hpp"

namespace velldoc {
namespace {

// The three modes differ most in what survives of the paragraph style. With the style of
// StyleLineByMode, kMax keeps the declarations as they stand and adds a td rule, kApprox writes
// font, margin and indent, and kClean writes the font alone.
constexpr FormattingMode kMax = FormattingMode::MaximumCorrespondence;
constexpr FormattingMode kApprox = FormattingMode::ApproximateCorrespondence;
constexpr FormattingMode kClean = FormattingMode::DocumentCleaning;

// The expected texts are compared byte for byte, so this prefix carries its own line break, and so
// does the meta line below.
constexpr const char* kDocType = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n";
constexpr const char* kMeta1251 = "<META http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n";

// One finished run. The text is the rewritten document, the context holds the counters after the
// run, and progress lists the reported positions in call order.
struct OptimizedRun {
  std::string text;
  OptimizeContext context;
  std::vector<int> progress;
  OptimizeStatus status = OptimizeStatus::Optimized;
};

// Takes the text by value because OptimizeDocument rewrites its argument in place, and the tests
// pass literals. The default mode is kApprox, so a test that names no mode checks that one.
OptimizedRun Optimize(std::string text, FormattingMode mode = kApprox) {
  OptimizedRun run;
  run.context.mode = mode;
  run.context.progress = [&run](int position) { run.progress.push_back(position); };
  run.text = std::move(text);
  run.status = OptimizeDocument(run.text, "", run.context);
  // The callback holds a reference to the local run. Clearing it here keeps the returned context
  // from carrying a function that points at an object whose lifetime has ended.
  run.context.progress = nullptr;
  return run;
}

const char* const kReport =
    "<html>\r\n<head>\r\n<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n"
    "<title>Report</title>\r\n<style>\r\np.MsoNormal, li.MsoNormal\r\n\t{margin:0cm;\r\n\tfont-size:12.0pt;\r\n"
    "\tfont-family:\"Times New Roman\";}\r\n</style>\r\n</head>\r\n<body lang=RU style='tab-interval:35.4pt'>\r\n"
    "<div class=Section1>\r\n<p class=MsoNormal>Hello <b>world</b><o:p></o:p></p>\r\n"
    "<p class=MsoNormal><o:p>&nbsp;</o:p></p>\r\n<table border=1 cellpadding=0>\r\n <tr>\r\n"
    "  <td width=100 valign=top></td>\r\n </tr>\r\n</table>\r\n</div>\r\n</body>\r\n</html>\r\n";

// In the style line kApprox joins four slots with semicolons: size, family, left margin and
// indent. This source gives neither of the last two, so their empty slots leave ";;" before the
// brace. In the body, the paragraph holding a lone space vanishes, while the empty cell gains a
// paragraph with a space.
TEST(OptimizeDocument, WholeDocumentWorkedByHand) {
  const OptimizedRun run = Optimize(kReport);
  EXPECT_EQ(run.text, std::string(kDocType) + "<html>\r\n<head>\r\n<title>Report</title>\r\n" + kMeta1251 +
                          "<STYLE TYPE=\"text/css\">\r\np,li {font-size:12.0pt;font-family:\"Times New Roman\";;}\r\n"
                          "</style>\r\n</head>\r\n<body>\r\n <div>\r\n <p>Hello <b>world</b></p>\r\n"
                          " <table border=1>\r\n <tr>\r\n <td><p>&nbsp;</p></td>\r\n </tr>\r\n </table>\r\n"
                          " </div>\r\n </body> </html>");
  // The start tags are div, p, b, o:p, p, o:p, table, tr and td, which makes nine, and the piece
  // end marker makes ten. End tags add nothing.
  EXPECT_EQ(run.context.counters.tagCount, 10);
  EXPECT_EQ(run.context.counters.keptTagTally, 5);
  EXPECT_EQ(run.status, OptimizeStatus::Optimized);
}

// The h1 rule shows a fixed output order: font-weight comes before color, although the source has
// them the other way round. Its size must be 16.0pt and not the 20.0pt of the longer property name
// that ends in the same letters. h2 loses its margin and the blanks around its value. h3 has
// nothing but a margin and gets no rule, and neither do the class selector a.h4 and the grouped
// h5,h6.
TEST(OptimizeDocument, HeadingsKeepWordsStyles) {
  const std::string head =
      "<html><head><style>\r\np.MsoNormal\r\n\t{font-size:12.0pt;}\r\n"
      "h1\r\n\t{mso-style-next:Normal;\r\n\tmso-bidi-font-size:20.0pt;\r\n\tfont-size:16.0pt;\r\n"
      "\tfont-family:\"Calibri Light\",sans-serif;\r\n\tcolor:#2F5496;\r\n\tfont-weight:normal;}\r\n"
      "h2 {margin:0cm; font-style: italic ; text-transform:uppercase}\r\n"
      "h3\r\n\t{margin-top:12.0pt;}\r\na.h4 {color:red}\r\nh5,h6 {color:blue}\r\n</style></head><body><p>x</p></body></html>";
  // The text starts with the brace that closes the paragraph rule and runs to the style end tag,
  // so an extra rule before, between or after the two headings breaks the match.
  const std::string expected =
      "}\r\nh1 {font-size:16.0pt;font-family:\"Calibri Light\",sans-serif;font-weight:normal;color:#2F5496}\r\n"
      "h2 {font-style:italic;text-transform:uppercase}\r\n</style>";
  for (FormattingMode mode : {FormattingMode::ApproximateCorrespondence, FormattingMode::DocumentCleaning}) {
    const std::string text = Optimize(head, mode).text;
    EXPECT_NE(text.find(expected), std::string::npos) << text;
  }
  const std::string unstyled = Optimize("<html><head><style>p.MsoNormal {}</style></head><body>x</body></html>").text;
  EXPECT_EQ(unstyled.find("h1"), std::string::npos) << unstyled;
}

// The file name keeps its letter case and its quotes, and a line break between attributes becomes
// one blank. An empty value, a quote that is not closed, and a background inside the style
// attribute each give a bare tag.
TEST(OptimizeDocument, BodyKeepsItsBackgroundPicture) {
  const struct {
    const char* body;
    const char* expected;
  } cases[] = {
      {"<body bgcolor=white background=\"Report_files/image001.JPG\" lang=RU>",
       "<body bgcolor=white background=\"Report_files/image001.JPG\">"},
      {"<body background=\"My%20File.gif\">", "<body background=\"My%20File.gif\">"},
      {"<body\r\nbackground=a.gif\r\nlang=RU>", "<body background=a.gif>"},
      {"<body background=\"\" lang=RU>", "<body>"},
      {"<body background=\"open lang=RU>", "<body>"},
      {"<body style='background:red'>", "<body>"},
  };
  for (const auto& c : cases) {
    // The line break added to the expected tag proves that the tag ends there, with no further
    // attribute behind it.
    const std::string text = Optimize(std::string("<html><head></head>") + c.body + "<p>x</p></body></html>").text;
    EXPECT_NE(text.find(std::string(c.expected) + "\r\n"), std::string::npos) << c.body << "\n" << text;
  }
}

// However long a tag, the paragraph reads the same: its tags lowered except for the picture's reference.
TEST(OptimizeDocument, LongTagsReadAsShortOnes) {
  // The padding is a run of letters without a colon inside the style value. It is dropped as no
  // declaration, so each length must give the same output.
  const auto body = [](std::size_t length) {
    return Optimize("<html><body><P STYLE='color:red;" + std::string(length, 'x') +
                        "'>A<IMG WIDTH=2 SRC=\"Pic_Files/One.GIF\"> <B>b</B></p></body></html>",
                    kMax)
        .text;
  };
  const std::string shortTags = body(10);
  const std::string paragraph = "<p style='color:red'>A<img SRC=\"Pic_Files/One.GIF\" width=2> <b>b</b></p>";
  EXPECT_NE(shortTags.find(paragraph), std::string::npos) << shortTags;
  // At 300000 letters the tag alone is far longer than the 10000 characters at which a piece may
  // be cut, so this also checks that the cut does not split it.
  EXPECT_EQ(body(300000), shortTags);
}

// The mixed-case "Body" is not taken for a body start tag, unlike the all-capitals form in the
// next test. The text must come back untouched, without even the new head, and the one report of
// position 1 precedes the failure.
TEST(OptimizeDocument, NoBodyLeavesEverythingUnchanged) {
  const OptimizedRun run = Optimize("<html><Body>x</Body></html>");
  EXPECT_EQ(run.text, "<html><Body>x</Body></html>");
  EXPECT_EQ(run.status, OptimizeStatus::NoBodyStartTag);
  EXPECT_EQ(run.context.counters.tagCount, 0);
  EXPECT_EQ(run.progress, std::vector<int>{1});
}

// bgcolor survives when it is the first attribute and is dropped when lang comes before it. Text
// after the html end tag is cut off. With no head in the source, the title's place in the new head
// is an empty line.
TEST(OptimizeDocument, BodyStartTag) {
  const struct {
    const char* document;
    const char* bodyLine;
  } cases[] = {{"<BODY>x</BODY></html>", "<body>\r\nx</body></html>"},
               {"<body bgcolor=white lang=RU>x</html>", "<body bgcolor=white>\r\nx</html>"},
               {"<body lang=RU bgcolor=white>x</html>", "<body>\r\nx</html>"},
               {"<body lang=RU>a</html>trailing text\r\n", "<body>\r\na</html>"}};
  for (const auto& c : cases) {
    const OptimizedRun run = Optimize(c.document);
    EXPECT_EQ(run.text, std::string(kDocType) + "<html>\r\n<head>\r\n\r\n" + kMeta1251 + c.bodyLine) << c.document;
  }
}

// The source declares no font size. kMax writes the declarations without one, while the other two
// modes put in 12.0pt. The defaults carry that 12.0pt even under kMax, whose style line does not
// show it.
TEST(RebuildHead, StyleLineByMode) {
  const std::string oldHead =
      "<title>T</title><style>p.MsoNormal\r\n\t{margin-left:1.0pt;\r\n\ttext-indent:2.0pt;\r\n\tfont-family:Arial;}"
      "</style>";
  const std::string start = std::string(kDocType) + "<html>\r\n<head>\r\n<title>T</title>\r\n" + kMeta1251 +
                            "<STYLE TYPE=\"text/css\">\r\n";
  EXPECT_EQ(RebuildHead(oldHead, kMax, false).text,
            start + "p {margin-left:1.0pt;text-indent:2.0pt;font-family:Arial;}\r\ntd {vertical-align:top}\r\n"
                    "</style>\r\n</head>\r\n");
  EXPECT_EQ(RebuildHead(oldHead, kApprox, false).text,
            start + "p {font-size:12.0pt;font-family:Arial;margin-left:1.0pt;text-indent:2.0pt}\r\n</style>\r\n"
                    "</head>\r\n");
  EXPECT_EQ(RebuildHead(oldHead, kClean, false).text,
            start + "p {font-size:12.0pt;font-family:Arial}\r\n</style>\r\n</head>\r\n");
  const ParagraphDefaults defaults = RebuildHead(oldHead, kMax, false).defaults;
  EXPECT_EQ(defaults.fontSize, "font-size:12.0pt");
  EXPECT_EQ(defaults.marginLeft, "margin-left:1.0pt");
}

// Without a p.MsoNormal rule there is no style block, even under kMax, and the defaults stay
// empty. An empty rule is enough to bring the block back, filled with 12.0pt and Arial.
TEST(RebuildHead, WithoutNormalStyleEndsAfterMeta) {
  const RebuiltHead head = RebuildHead("<meta name=x>", kMax, false);
  EXPECT_EQ(head.text, std::string(kDocType) + "<html>\r\n<head>\r\n\r\n" + kMeta1251);
  EXPECT_TRUE(head.defaults.fontSize.empty());
  EXPECT_TRUE(RebuildHead("p.MsoNormal {}", kClean, false)
                  .text.ends_with("p {font-size:12.0pt;font-family:Arial}\r\n</style>\r\n</head>\r\n"));
}

// A byte order mark wins over a declaration. Otherwise the declared name is returned as written,
// without quotes, and windows-1251 is the answer for a missing or empty one. The keyword is found
// in any of the letter cases listed here, and "Windows-1251" comes back in small letters.
TEST(ChooseCharset, NamesTheDeclaredCharsetUnlessItIsWindows1251) {
  const struct {
    const char* head;
    bool byteOrderMark;
    const char* charset;
  } cases[] = {{"content=\"text/html; charset=windows-1252\">", false, "windows-1252"},
               {"content=\"text/html; CHARSET=Windows-1251\">", false, "windows-1251"},
               {"<meta charset=UTF-8>", false, "UTF-8"},
               {"<meta charset='koi8-u'>", false, "koi8-u"},
               {"<meta charset=>", false, "windows-1251"},
               {"no declaration", false, "windows-1251"},
               {"charset=windows-1252\r\n", false, "windows-1252"},
               {"charset=windows-1252", true, "utf-8"}};
  for (const auto& c : cases) EXPECT_EQ(ChooseCharset(c.head, c.byteOrderMark), c.charset) << c.head;
}

TEST(OptimizeDocument, Utf8KeepsLettersEndingInA0) {
  // "Р" is D0 A0 in UTF-8; only the two-byte no-break space C2 A0 becomes a blank.
  const OptimizedRun bom = Optimize("\xEF\xBB\xBF<html><head><meta charset=windows-1251></head><body>\xD0\xA0\xC2\xA0x</html>");
  // The mark at the start outweighs the windows-1251 that the document declares, both for the new
  // meta line and for how the A0 bytes are read.
  EXPECT_NE(bom.text.find("charset=utf-8\">"), std::string::npos);
  EXPECT_NE(bom.text.find("<body>\r\n\xD0\xA0 x</html>"), std::string::npos);
  const OptimizedRun declared = Optimize("<meta charset=UTF-8><body>\xD0\xA0\xC2\xA0x</html>");
  EXPECT_NE(declared.text.find("<body>\r\n\xD0\xA0 x</html>"), std::string::npos);
  // With no declaration the text counts as single-byte, so a lone A0 is a blank. The literal is
  // split because "b" is a hexadecimal digit and would otherwise be read as part of the escape.
  const OptimizedRun single = Optimize("<body>a\xA0" "b</html>");
  EXPECT_NE(single.text.find("<body>\r\na b</html>"), std::string::npos);
}

TEST(CutPieceLength, TenThousandThenThroughTheNextParagraphEnd) {
  EXPECT_EQ(CutPieceLength(std::string(10000, 'x')), 10000u);
  // The end tag fills offsets 10000 to 10003, so the piece is 10004 long and the later one stays
  // for the next piece.
  EXPECT_EQ(CutPieceLength(std::string(10000, 'x') + "</p>yy</p>"), 10004u);
  EXPECT_EQ(CutPieceLength(std::string(9998, 'x') + "</p>yy"), 10004u);  // the "</p>" at 9999 is not looked at
  // When no paragraph end follows the border, the piece takes all the text that is left.
  EXPECT_EQ(CutPieceLength(std::string(10001, 'x')), 10001u);
  EXPECT_EQ(CutPieceLength("short"), 5u);
}

TEST(OptimizeDocument, CountsTagsPerPieceWithTheMarker) {
  const OptimizedRun run = Optimize("<body><p>a<!-- c --><b>b</b></p></html>");
  EXPECT_EQ(run.context.counters.tagCount, 4);  // p, the comment, b and the piece end marker
}

TEST(OptimizeDocument, ProgressRunsFromOneToAFullBar) {
  std::string document = "<html><body>";
  while (document.size() < 1000 - 13) document += "<p>text</p>";
  // The loop stops at 12 + 89 * 11 = 991 characters, so this adds two letters and cuts nothing.
  // The seven characters of the end tag then make exactly 1000.
  document.resize(1000 - 7, 'x');
  document += "</html>";
  ASSERT_EQ(document.size(), 1000u);
  const OptimizedRun run = Optimize(document);
  // An assertion rather than an expectation, since the lines below index into the vector.
  ASSERT_GE(run.progress.size(), 4u);
  EXPECT_EQ(run.progress.front(), 1);
  // The full bar is 25, so one step stands for 1000 / 25 = 40 characters. At the body tag 994
  // remain, and 6 / 40 is 0 in whole numbers.
  EXPECT_EQ(run.progress[1], (1000 - 994) / 40);  // the body start tag begins at character 7
  EXPECT_EQ(run.progress.back(), 25);
  // Fourteen characters are fewer than the 25 steps, and the position stays at 1 until the closing
  // report fills the bar.
  const OptimizedRun tiny = Optimize("<body>x</html>");
  EXPECT_EQ(tiny.progress, (std::vector<int>{1, 1, 1, 25}));
}

// The 3000 paragraphs of 16 characters make 48000, so several pieces are walked and the loop must
// end by running out of text. The output then closes with a line break, which is why the last 18
// characters are compared.
TEST(OptimizeDocument, EndsAfterTheLastPieceWithoutHtmlTag) {
  std::string document = "<body>";
  for (int i = 0; i < 3000; ++i) document += "<p>paragraph</p>";
  const OptimizedRun run = Optimize(document);
  EXPECT_EQ(run.text.substr(run.text.size() - 18), "<p>paragraph</p>\r\n");
  const OptimizedRun empty = Optimize("<body>");
  EXPECT_EQ(empty.text, std::string(kDocType) + "<html>\r\n<head>\r\n\r\n" + kMeta1251 + "<body>\r\n");
}

TEST(OptimizeDocument, LongDocumentMatchesItsPiecesWalkedAlone) {
  // A paragraph straddling the 10000 border stays whole: pieces end after a "</p>".
  std::string body;
  for (int i = 0; i < 2000; ++i) body += "<p class=MsoNormal>word" + std::to_string(i) + "</p>\r\n";
  const OptimizedRun run = Optimize("<body>" + body + "</body></html>");
  for (int i = 0; i < 2000; ++i) {
    // The end tag in the searched text keeps "word1" from being found inside "word10".
    ASSERT_NE(run.text.find("<p>word" + std::to_string(i) + "</p>\r\n"), std::string::npos) << i;
  }
}

// A cell is empty when its end tag follows the start tag directly; even one blank counts as
// content. The start is matched by its first three characters, so "tdx" opens a cell, but the end
// tag must match in full. Each fill lowers the tally by one, so two fills give -2.
TEST(FillEmptyCells, FillsOnlyCellsWithNothingInside) {
  const struct {
    const char* body;
    const char* filled;
    std::int64_t kept;
  } cases[] = {{"<td width=50></td>", "<td width=50><p>&nbsp;</p></td>", -1},
               {"<td width=50>x</td>", "<td width=50>x</td>", 0},
               {"<td> </td>", "<td> </td>", 0},
               {"a<td></td>b<td></td>c", "a<td><p>&nbsp;</p></td>b<td><p>&nbsp;</p></td>c", -2},
               {"<td><table><tr><td>x</td></tr></table></td>", "<td><table><tr><td>x</td></tr></table></td>", 0},
               {"<td>", "<td>", 0},
               {"<td></tdx></td>", "<td></tdx></td>", 0},
               {"<tdx></td>", "<tdx><p>&nbsp;</p></td>", -1}};
  for (const auto& c : cases) {
    std::string body = c.body;
    std::int64_t kept = 0;
    FillEmptyCells(body, kept);
    EXPECT_EQ(body, c.filled) << c.body;
    EXPECT_EQ(kept, c.kept) << c.body;
  }
}

// Texts dense in cell tags, long enough for the 32-place search, against the literal rule.
TEST(FillEmptyCells, FillsTheCellsThatTheLiteralRuleFills) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(23);
  for (int round = 0; round < 2000; ++round) {
    const std::string text = plain::RandomText(random, "<td/>x <<tt", random() % 120);
    std::string filled = text;
    std::int64_t kept = 0;
    FillEmptyCells(filled, kept);
    std::string expectedFill = text;
    // The tally falls with each fill while the plain version returns a positive count, hence the
    // minus sign. This call also fills expectedFill, so it must come before the comparison below.
    EXPECT_EQ(-kept, plain::FillEmptyCells(expectedFill)) << text;
    ASSERT_EQ(filled, expectedFill) << text;
  }
}

}  // namespace
}  // namespace velldoc
