// The window's state file and the words for what the commands did.
#include <gtest/gtest.h>

#include "result_texts.hpp"
#include "window_state.hpp"

namespace velldoc::shell {
namespace {

// Checks the window state's text form in both directions, then the wording shown for file and
// picture problems. State is written as key=value lines, and a line that cannot be read leaves its
// field unset without spoiling the rest. The problem texts are compared word for word in English,
// while Russian is only checked for being there, or for staying empty when there is nothing to
// tell.
TEST(WindowState, RoundTripsAndPassesOverWhatItCannotRead) {
  WindowState state;
  state.lastFolder = "/home/ann/Документы";
  state.place = WindowPlace{10, -20, 640, 480};
  const std::string text = EncodeWindowState(state);
  EXPECT_EQ(text, "folder=/home/ann/Документы\nplace=10,-20,640,480\n");
  const WindowState back = DecodeWindowState(text);
  EXPECT_EQ(back.lastFolder, state.lastFolder);
  ASSERT_TRUE(back.place);
  EXPECT_EQ(back.place->width, 640);
  // In turn: too few numbers, a width of 0, letters, too many numbers, and no key at all. A
  // negative position is fine, as the -20 above shows.
  for (const char* odd : {"place=1,2,3\n", "place=1,2,0,4\n", "place=a,b,c,d\n", "place=1,2,3,4,5", "garbage"}) {
    EXPECT_FALSE(DecodeWindowState(odd).place) << odd;
  }
  // An unknown key is skipped, and the carriage return of a CRLF line does not end up in the
  // folder.
  EXPECT_EQ(DecodeWindowState("colour=red\r\nfolder=/srv\r\n").lastFolder, "/srv");
  EXPECT_EQ(EncodeWindowState(WindowState{}), "");
  // A folder whose name holds a line break would become two lines: it is not kept.
  EXPECT_EQ(EncodeWindowState(WindowState{"/a\nplace=1,1,1,1", std::nullopt}), "");
}

TEST(ResultTexts, ProblemsReadInBothLanguages) {
  for (InterfaceLanguage language : {InterfaceLanguage::Russian, InterfaceLanguage::English}) {
    // The loop ends at NothingOptimized, so a problem numbered after it would go unchecked.
    for (int problem = 1; problem <= static_cast<int>(FileProblem::NothingOptimized); ++problem) {
      EXPECT_FALSE(ProblemText(language, static_cast<FileProblem>(problem)).empty()) << problem;
    }
  }
  EXPECT_EQ(ProblemText(InterfaceLanguage::English, FileProblem::None), "");
  // Here the detail is the whole message; for TargetIsSource it follows a fixed sentence in
  // parentheses.
  EXPECT_EQ(ProblemText(InterfaceLanguage::English, FileProblem::Unreadable, "cannot read /a: No such file"),
            "cannot read /a: No such file");
  EXPECT_EQ(ProblemText(InterfaceLanguage::English, FileProblem::TargetIsSource, "opt-a.htm"),
            "its result would replace another file of this batch (opt-a.htm)");
}

// Seven problems make three lines. The five failed writes differ only in the file's path, so they
// share a line that quotes the first message, names three pictures and counts the other 2. The
// unreadable picture is also NotCopied, but its cause differs, so it gets its own line.
TEST(ResultTexts, OneLinePerCauseOfThePicturesNotCopied) {
  std::vector<PictureProblem> pictures;
  for (int i = 0; i < 5; ++i) {
    pictures.push_back({PictureProblem::Kind::NotCopied, "p" + std::to_string(i) + ".gif",
                        "cannot write /out/x/p" + std::to_string(i) + ".gif: Permission denied"});
  }
  pictures.push_back({PictureProblem::Kind::Refused, "../secret.jpg", ""});
  pictures.push_back({PictureProblem::Kind::NotCopied, "big.gif", "cannot read /in/big.gif: it is a FIFO"});
  const std::vector<std::string> lines = PictureProblemLines(InterfaceLanguage::English, pictures);
  // Stops the test here if the count is wrong, before lines is indexed.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "5 pictures not copied (cannot write /out/x/p0.gif: Permission denied): p0.gif, p1.gif, p2.gif "
                      "and 2 more");
  EXPECT_EQ(lines[1],
            "1 reference left as written, pointing outside the document's folder or no plain path: ../secret.jpg");
  EXPECT_EQ(lines[2], "1 picture not copied (cannot read /in/big.gif: it is a FIFO): big.gif");
  EXPECT_TRUE(PictureProblemLines(InterfaceLanguage::Russian, {}).empty());
}

}  // namespace
}  // namespace velldoc::shell
