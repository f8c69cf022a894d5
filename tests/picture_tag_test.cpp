// Picture tags: what each mode keeps, and where a batch saved into another folder puts each picture.
#include "picture_tag.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace velldoc {
namespace {

// Checks the text that a picture tag is rewritten to, and the copies that are asked for on the
// way. This helper uses a context without a picture step, which shows the plain rewriting in a
// given mode. Batch adds a step whose callback records each requested copy in a vector, so the
// relocation tests can compare the new tag with the request and no picture file is needed. The
// step and the context stay open to changes between building a Batch and rewriting a tag, and
// several tests use that.
std::string Rewrite(std::string tag, FormattingMode mode) {
  PassContext context;
  context.mode = mode;
  return RewritePictureTag(tag, context);
}

TEST(RewritePictureTag, KeepsSrcAndSizeInEveryMode) {
  // The kept tokens come out in a fixed order, src, width, height, whatever their order in the
  // tag; v:shapes is dropped and CR LF ends the result.
  const std::string tag = "<img width=20 height=30 src=\"a.files/x.gif\" v:shapes=\"_x0000_i1025\">";
  for (FormattingMode mode : {FormattingMode::MaximumCorrespondence, FormattingMode::ApproximateCorrespondence,
                              FormattingMode::DocumentCleaning}) {
    EXPECT_EQ(Rewrite(tag, mode), "<img src=\"a.files/x.gif\" width=20 height=30>\r\n");
  }
  EXPECT_EQ(Rewrite("<img height=3 src=\"x.gif\" width=2>", FormattingMode::MaximumCorrespondence),
            "<img src=\"x.gif\" width=2 height=3>\r\n");
  // Found as written, a token is kept as written.
  EXPECT_EQ(Rewrite("<img src=\"x.gif\" widthX=7>", FormattingMode::MaximumCorrespondence),
            "<img src=\"x.gif\" widthX=7>\r\n");
}

TEST(RewritePictureTag, EdgesOfTheSrcToken) {
  const FormattingMode mode = FormattingMode::ApproximateCorrespondence;
  // Without a src nothing is left to show, so the whole tag vanishes, line end included.
  EXPECT_EQ(Rewrite("<img width=2 alt=x>", mode), "");
  EXPECT_EQ(Rewrite("</img>", mode), "");
  // The src token starts at the first src= in the tag, even inside the alt text, and runs to the
  // next blank. An escaped %20 does not end it, because decoding comes after the cut, whereas a
  // real blank does.
  EXPECT_EQ(Rewrite("<img alt=\"see src=x.gif\" src=\"y.gif\">", mode), "<img src=x.gif\" alt=\"see src=x.gif\">\r\n");
  EXPECT_EQ(Rewrite("<img src=\"my%20pic%20one.gif\">", mode), "<img src=\"my pic one.gif\">\r\n");
  EXPECT_EQ(Rewrite("<img src=\"my pic.gif\">", mode), "<img src=\"my>\r\n");
}

TEST(RewritePictureTag, KeepsTheAltTextAsWritten) {
  // A quoted alt runs to its closing quote, so its blanks survive; an empty or unclosed one is
  // left out. The name counts only after a blank: salt=5 is passed over, but the alt=y" inside the
  // title is taken. In the output alt follows width and height.
  const struct {
    const char* tag;
    const char* expected;
  } cases[] = {
      {"<img src=x.gif alt=\"A Map of Kyiv\" v:shapes=y>", "<img src=x.gif alt=\"A Map of Kyiv\">\r\n"},
      {"<img src=x.gif alt=Logo>", "<img src=x.gif alt=Logo>\r\n"},
      {"<img src=x.gif alt='Two words'>", "<img src=x.gif alt='Two words'>\r\n"},
      {"<img src=x.gif alt=\"\">", "<img src=x.gif>\r\n"},
      {"<img src=x.gif alt=\"never closed>", "<img src=x.gif>\r\n"},
      {"<img src=x.gif salt=5 title=\"x alt=y\">", "<img src=x.gif alt=y\">\r\n"},
      {"<img src=x.gif width=3 alt=z height=4>", "<img src=x.gif width=3 height=4 alt=z>\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Rewrite(c.tag, FormattingMode::DocumentCleaning), c.expected) << c.tag;
  // From the body walk, whose tag comes as cut, the names are found in any letter case.
  PassContext context;
  std::string out;
  AppendPictureTag("<IMG SRC=\"Pic.gif\" ALT=\"Big Cat\">", true, context, out);
  EXPECT_EQ(out, "<img SRC=\"Pic.gif\" ALT=\"Big Cat\">\r\n");
}

// Holds the context, the step and the recorded copies of one batch. The callback captures this and
// the context points at step, so a Batch must stay where it was built: a copied one would still
// record into, and read from, the first object.
struct Batch {
  PassContext context;
  PictureStep step;
  std::vector<PictureRelocation> copies;

  explicit Batch(std::string saveFolder, BatchSavePolicy policy = BatchSavePolicy::SaveToFolder) {
    step.singleDocumentMode = false;
    step.policy = policy;
    step.batchSourceFolder = "C:\\doc";
    step.saveFolder = std::move(saveFolder);
    step.copyPicture = [this](const PictureRelocation& copy) { copies.push_back(copy); };
    context.pictures = &step;
    context.documentName = "report.htm";
  }
  std::string Rewrite(std::string tag) {
    return RewritePictureTag(tag, context);
  }
};

TEST(RelocatePicture, CopiesIntoThePictureFolderUnderSaveFolder) {
  Batch batch("D:\\out");
  EXPECT_EQ(batch.Rewrite("<img src=\"report.files/image001.jpg\">"), "<img src=\"report/image001.jpg\">\r\n");
  ASSERT_EQ(batch.copies.size(), 1u);
  const PictureRelocation& copy = batch.copies[0];
  EXPECT_EQ(copy.sourceFolder, "C:\\doc");
  EXPECT_EQ(copy.subFolder, "report.files");
  EXPECT_EQ(copy.file, "image001.jpg");
  EXPECT_EQ(copy.saveFolder, "D:\\out");
  EXPECT_EQ(copy.stem, "report");
  // The rewriting does not remember earlier pictures; leaving out repeats is the work of
  // CopyRelocatedPicture with its list of copies.
  batch.Rewrite("<img src=\"report.files/image001.jpg\">");
  EXPECT_EQ(batch.copies.size(), 2u);  // every reference is copied, also a repeated one
}

TEST(RelocatePicture, EmptySaveFolderBecomesTheSourceFolder) {
  Batch batch("");
  batch.Rewrite("<img src=\"report.files/a.gif\">");
  // The default is stored in the step itself, not just used for this one copy, so later tags see
  // the filled-in folder.
  EXPECT_EQ(batch.step.saveFolder, "C:\\doc");
  ASSERT_EQ(batch.copies.size(), 1u);
  EXPECT_EQ(batch.copies[0].saveFolder, "C:\\doc");
}

TEST(RelocatePicture, ReferenceShapes) {
  // The new folder comes from the document name: a.b.htm gives a, noext gives noext_files. Only
  // the part before the first slash is taken off, so a/b/c.gif splits into a and b/c.gif. A
  // backslash does not split, which leaves f\x.gif whole as the file. Escapes are decoded in both
  // the tag and the request, and an unquoted src gains quotes.
  const struct {
    const char* documentName;
    const char* tag;
    const char* rewritten;
    const char* subFolder;
    const char* file;
  } cases[] = {
      {"a.b.htm", "<img src=\"a.files/x.gif\">", "<img src=\"a/x.gif\">\r\n", "a.files", "x.gif"},
      {"noext", "<img src=\"f/x.gif\">", "<img src=\"noext_files/x.gif\">\r\n", "f", "x.gif"},
      {"r.htm", "<img src=\"a/b/c.gif\">", "<img src=\"r/b/c.gif\">\r\n", "a", "b/c.gif"},
      {"r.htm", "<img src=\"image.gif\">", "<img src=\"r/image.gif\">\r\n", "", "image.gif"},
      {"r.htm", "<img src=\"f\\x.gif\">", "<img src=\"r/f\\x.gif\">\r\n", "", "f\\x.gif"},
      {"r.htm", "<img src=\"r.files/image%20one.gif\">", "<img src=\"r/image one.gif\">\r\n", "r.files", "image one.gif"},
      {"r.htm", "<img src=x.gif>", "<img src=\"r/x.gif\">\r\n", "", "x.gif"},
  };
  for (const auto& c : cases) {
    Batch batch("D:\\out");
    batch.context.documentName = c.documentName;
    EXPECT_EQ(batch.Rewrite(c.tag), c.rewritten) << c.tag;
    ASSERT_EQ(batch.copies.size(), 1u) << c.tag;
    EXPECT_EQ(batch.copies[0].subFolder, c.subFolder) << c.tag;
    EXPECT_EQ(batch.copies[0].file, c.file) << c.tag;
  }
}

TEST(RelocatePicture, ReferencesOutsideTheFolderStayAsWritten) {
  for (const char* tag : {"<img src=\"../secret.gif\">", "<img src=\"a/../../x.gif\">", "<img src=\"/etc/x.gif\">",
                          "<img src=\"\\\\server\\x.gif\">", "<img src=\"C:\\x.gif\">",
                          "<img src=\"http://example.com/x.gif\">"}) {
    Batch batch("D:\\out");
    // Takes off the five characters of "<img " and the closing bracket, six in all: a tag of 20
    // characters keeps its 14 of src. The reference must come back unchanged between them.
    const std::string expected = "<img " + std::string(tag).substr(5, std::string(tag).size() - 6) + ">\r\n";
    EXPECT_EQ(batch.Rewrite(tag), expected) << tag;
    EXPECT_TRUE(batch.copies.empty()) << tag;
    // A refusal leaves a record in the step, so the caller can still report it although the tag
    // looks untouched.
    EXPECT_EQ(batch.step.refusedReferences.size(), 1u) << tag;
  }
}

TEST(RelocatePicture, OnlyABatchIntoAnotherFolderRelocates) {
  for (BatchSavePolicy policy :
       {BatchSavePolicy::ReplaceOldFile, BatchSavePolicy::SaveEachSeparately, BatchSavePolicy::PrefixNames}) {
    Batch batch("D:\\out", policy);
    // The folder stays in the reference under these policies, but %20 is decoded all the same.
    EXPECT_EQ(batch.Rewrite("<img src=\"report.files/a%20b.gif\">"), "<img src=\"report.files/a b.gif\">\r\n");
    EXPECT_TRUE(batch.copies.empty());
  }
  Batch single("D:\\out");
  // The policy is still the one that relocates, so this flag alone must be enough to switch
  // copying off.
  single.step.singleDocumentMode = true;
  single.Rewrite("<img src=\"report.files/a.gif\">");
  EXPECT_TRUE(single.copies.empty());
}

}  // namespace
}  // namespace velldoc
