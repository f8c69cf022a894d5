// Saving with pictures, and the copies of a batch saved into another folder, on real temporary folders.
#include "picture_files.hpp"

#include <gtest/gtest.h>

#include "path_text.hpp"
#include "picture_tag.hpp"
#include "temporary_folder.hpp"

namespace velldoc {
namespace {

namespace fs = std::filesystem;

// Runs the saving and copying of pictures against real files in a temporary folder. A test first
// writes its sources below doc, then calls Save, which rewrites the references in the caller's
// string and copies the pictures beside the target, or Relocate, which copies one picture as a
// batch would. It then compares the string, the reported counts and problems, and the bytes on
// disk. GoogleTest builds a new fixture object for each test, so the folder, the list of copies
// and the list of problems are shared only by the calls inside one test.
class PictureFilesTest : public testing::Test {
 protected:
  // The string is changed in place, so a test that needs the earlier text has to copy it first.
  // Only the target's parent folder is made here; a picture folder found afterwards was therefore
  // made by SaveWithPictures, which the check for no folder in a document without pictures depends
  // on.
  SaveResult Save(std::string& text, const fs::path& target) {
    fs::create_directories((folder_.path() / target).parent_path());
    return SaveWithPictures(text, folder_.path() / target, folder_.path() / "doc");
  }
  std::string Read(const fs::path& relative) const { return TemporaryFolder::Read(folder_.path() / relative); }
  bool Exists(const fs::path& relative) const { return fs::exists(folder_.path() / relative); }
  // The copy that a batch of doc/report.htm into out asks for, of report.files/file.
  void Relocate(std::string file) {
    CopyRelocatedPicture({(folder_.path() / "doc").string(), "report.files", std::move(file),
                          (folder_.path() / "out").string(), "report"},
                         "report", copies_, problems_);
  }

  TemporaryFolder folder_;
  // Passed again to each Relocate of a test together with problems_, so a repeated request can be
  // recognized; a fresh object for each call would defeat the checks on repeats.
  PictureCopies copies_;
  std::vector<PictureProblem> problems_;
};

TEST_F(PictureFilesTest, CopiesEveryReferenceAndRewritesIt) {
  folder_.Write("doc/page_files/image001.gif", "one");
  folder_.Write("doc/my doc_files/image002.gif", "two");
  folder_.Write("doc/page_files/a b.gif", "three");
  folder_.Write("doc/image.gif", "four");
  folder_.Write("doc/a/b/c.gif", "five");
  // The first folder of a reference gives way to the output's picture folder and deeper ones stay:
  // a/b/c.gif becomes out/b/c.gif, while image.gif, which has no folder, becomes out/image.gif.
  // The %20 in my%20doc_files has to be decoded to find the folder on disk.
  std::string text =
      "<img src=\"page_files/image001.gif\"><img src=\"my%20doc_files/image002.gif\">"
      "<img src=\"page_files/a%20b.gif\"><img src=\"image.gif\"><img src=\"a/b/c.gif\">";
  const SaveResult saved = Save(text, "web/out.htm");
  ASSERT_TRUE(saved.written) << saved.detail;
  // The message looks at the first problem only when there is one, since front() on an empty
  // vector is undefined.
  EXPECT_EQ(saved.copied, 5) << (saved.pictures.empty() ? "" : saved.pictures.front().detail);
  EXPECT_EQ(text,
            "<img src=\"out/image001.gif\"><img src=\"out/image002.gif\"><img src=\"out/a%20b.gif\">"
            "<img src=\"out/image.gif\"><img src=\"out/b/c.gif\">");
  EXPECT_EQ(Read("web/out/image001.gif"), "one");
  EXPECT_EQ(Read("web/out/image002.gif"), "two");
  EXPECT_EQ(Read("web/out/a%20b.gif"), "three");  // the file name is not decoded
  EXPECT_EQ(Read("web/out/image.gif"), "four");
  EXPECT_EQ(Read("web/out/b/c.gif"), "five");  // the sub-folder is created
  // The closing CR LF goes to the file alone; the caller's string does not get it.
  EXPECT_EQ(Read("web/out.htm"), text + "\r\n");
}

TEST_F(PictureFilesTest, TheBodysBackgroundIsAPictureToo) {
  folder_.Write("doc/page_files/image001.jpg", "back");
  folder_.Write("doc/page_files/image002.gif", "front");
  // Both bgcolor and the style's background:red resemble the attribute but name no picture, so
  // they must come through unchanged and the count stays at 2.
  std::string text =
      "<head></head><body bgcolor=white background=\"page_files/image001.jpg\">\r\n"
      "<p style='background:red'><img src=\"page_files/image002.gif\"></p>";
  const SaveResult saved = Save(text, "web/out.htm");
  ASSERT_TRUE(saved.written) << saved.detail;
  EXPECT_EQ(saved.copied, 2);
  EXPECT_EQ(text,
            "<head></head><body bgcolor=white background=\"out/image001.jpg\">\r\n"
            "<p style='background:red'><img src=\"out/image002.gif\"></p>");
  EXPECT_EQ(Read("web/out/image001.jpg"), "back");
}

// The name is cut at the first dot of its last part, so report.final.htm gives report, and the dot
// in the folder my.site does not count. A name without a dot gets _files added, because document
// and picture folder would otherwise need the same path.
TEST_F(PictureFilesTest, PictureFolderNames) {
  EXPECT_EQ(PictureFolderFor("/w/report.final.htm"), fs::path("/w/report"));
  EXPECT_EQ(PictureFolderFor("/my.site/page.htm"), fs::path("/my.site/page"));
  EXPECT_EQ(PictureFolderFor("/w/page"), fs::path("/w/page_files"));
  folder_.Write("doc/x.gif", "x");
  std::string text = "<img src=\"x.gif\">";
  ASSERT_TRUE(Save(text, "web/page").written);
  EXPECT_EQ(text, "<img src=\"page_files/x.gif\">");
  EXPECT_EQ(Read("web/page_files/x.gif"), "x");
}

TEST_F(PictureFilesTest, FindsSourcesWhateverTheirLetterCase) {
  folder_.Write("doc/GNU General Public License.files/Image001.JPG", "jpeg");
  std::string text = "<img src=\"gnu%20general%20public%20license.files/image001.jpg\">";
  const SaveResult saved = Save(text, "web/gpl.htm");
  EXPECT_EQ(saved.copied, 1);
  EXPECT_EQ(Read("web/gpl/image001.jpg"), "jpeg");  // the copy keeps the name of the reference
}

// The folder is read once for all of them, the missing ones too.
TEST_F(PictureFilesTest, ManyPicturesOfOneFolderWhateverTheirLetterCase) {
  folder_.Write("doc/Pics/A.GIF", "a");
  folder_.Write("doc/Pics/b.gif", "b");
  // Three spellings lead to the one folder Pics, and the missing pictures stand between and after
  // the found ones, so a miss must not stop the later lookups.
  std::string text = "<img src=\"pics/a.gif\"><img src=\"pics/gone.gif\"><img src=\"PICS/B.GIF\">"
                     "<img src=\"Pics/also-gone.gif\">";
  const SaveResult saved = Save(text, "web/p.htm");
  EXPECT_EQ(saved.copied, 2);
  EXPECT_EQ(Read("web/p/a.gif"), "a");
  EXPECT_EQ(Read("web/p/B.GIF"), "b");
  // Problems come in the order of the references in the text. The size is asserted first because
  // the lines below index into the list.
  ASSERT_EQ(saved.pictures.size(), 2u);
  for (const PictureProblem& problem : saved.pictures) EXPECT_EQ(problem.kind, PictureProblem::Kind::NotFound);
  EXPECT_EQ(saved.pictures[0].reference, "pics/gone.gif");
  EXPECT_EQ(saved.pictures[1].reference, "Pics/also-gone.gif");
}

TEST_F(PictureFilesTest, CyrillicNamesInWindows1251References) {
  folder_.Write(u8"doc/Словарь.files/рис1.png", "png");
  // The literal is split before 1.png because a hex escape takes every hex digit that follows, so
  // \xF1 and 1 would run together into one value. The text declares no charset, yet its bytes must
  // lead to the Cyrillic names on disk.
  std::string text = "<img src=\"\xD1\xEB\xEE\xE2\xE0\xF0\xFC.files/\xF0\xE8\xF1" "1.png\">";
  const SaveResult saved = Save(text, u8"web/Отчёт.htm");
  ASSERT_TRUE(saved.written) << saved.detail;
  EXPECT_EQ(saved.copied, 1);
  EXPECT_EQ(Read(u8"web/Отчёт/рис1.png"), "png");
  // The new folder name is written back in the document's own bytes, one for each letter, not as
  // UTF-8.
  EXPECT_EQ(text, "<img src=\"\xCE\xF2\xF7\xB8\xF2/\xF0\xE8\xF1" "1.png\">");
}

// A name that the document's charset cannot spell goes into the references percent-encoded, as UTF-8,
// which reads the same in every charset; the folder on disk has the name itself.
TEST_F(PictureFilesTest, NamesTheCharsetCannotSpellArePercentEncoded) {
  folder_.Write("doc/x.gif", "x");
  // With no declared charset the Japanese name does not fit and each character becomes three
  // escaped bytes. Windows-1252 has no Cyrillic, so Урок is escaped there, but under UTF-8 it
  // stands as it is. A plain ASCII name needs no escapes in any charset.
  const struct {
    const char* head;
    const char* name;
    std::string reference;
  } cases[] = {
      {"", "日本.htm", "%E6%97%A5%E6%9C%AC/x.gif"},
      {"<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">", "Урок.htm",
       "%D0%A3%D1%80%D0%BE%D0%BA/x.gif"},
      {"<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">", "Урок.htm", "Урок/x.gif"},
      {"<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">", "plain.htm", "plain/x.gif"},
  };
  for (const auto& c : cases) {
    std::string text = std::string("<html><head>") + c.head + "</head><body><img src=\"x.gif\"></body></html>";
    const SaveResult saved = Save(text, fs::path("web") / PathFromUtf8(c.name));
    ASSERT_TRUE(saved.written) << c.name;
    EXPECT_NE(text.find("src=\"" + c.reference + "\""), std::string::npos) << text;
    EXPECT_EQ(Read(fs::path("web") / PathFromUtf8(PictureFolderName(c.name)) / "x.gif"), "x") << c.name;
  }
}

TEST_F(PictureFilesTest, ReferencesOutsideTheFolderAreNotCopied) {
  // The file really exists one level above doc, so ../secret.gif and a/../../secret.gif would both
  // reach it. Nothing copied therefore means refused, not merely missing, and the kind checked
  // below tells the two apart.
  folder_.Write("secret.gif", "secret");
  for (const char* reference : {"../secret.gif", "/etc/hostname", "C:\\x.gif", "a/../../secret.gif"}) {
    std::string text = std::string("<img src=\"") + reference + "\">";
    const std::string before = text;
    const SaveResult saved = Save(text, "web/out.htm");
    EXPECT_TRUE(saved.written);
    EXPECT_EQ(saved.copied, 0) << reference;
    EXPECT_EQ(text, before) << reference;
    ASSERT_EQ(saved.pictures.size(), 1u) << reference;
    EXPECT_EQ(saved.pictures[0].kind, PictureProblem::Kind::Refused);
    EXPECT_EQ(saved.pictures[0].reference, reference);
  }
  EXPECT_FALSE(Exists("web/out/secret.gif"));
}

TEST_F(PictureFilesTest, MissingPicturesAndOddTagsAreReportedNotFatal) {
  std::string text = "<img src=\"page_files/none.gif\"><img src='single.gif'><img alt=x>";
  const SaveResult saved = Save(text, "web/out.htm");
  EXPECT_TRUE(saved.written);
  // A missing picture still has its reference rewritten, unlike a refused one, which stays as
  // written. The single-quoted src and the tag without src are left alone and add no problem,
  // hence the count of one.
  EXPECT_EQ(text, "<img src=\"out/none.gif\"><img src='single.gif'><img alt=x>");
  ASSERT_EQ(saved.pictures.size(), 1u);
  EXPECT_EQ(saved.pictures[0].kind, PictureProblem::Kind::NotFound);
  std::string plain = "<p>no pictures</p>";
  ASSERT_TRUE(Save(plain, "plain/doc.htm").written);
  EXPECT_FALSE(Exists("plain/doc"));
}

TEST_F(PictureFilesTest, RelocatedCopyGoesIntoTheFolderUnderSaveFolder) {
  folder_.Write("doc/report.files/image001.jpg", "jpg");
  folder_.Write("doc/report.files/sub/x.gif", "gif");
  Relocate("image001.jpg");
  Relocate("sub/x.gif");
  Relocate("missing.gif");
  EXPECT_EQ(Read("out/report/image001.jpg"), "jpg");
  EXPECT_EQ(Read("out/report/sub/x.gif"), "gif");
  ASSERT_EQ(problems_.size(), 1u);
  // The reported reference is put together again from the sub-folder and the file.
  EXPECT_EQ(problems_[0].reference, "report.files/missing.gif");
  // A picture the document shows again is not read and written again.
  folder_.Write("out/report/image001.jpg", "written once");
  Relocate("image001.jpg");
  Relocate("missing.gif");
  EXPECT_EQ(Read("out/report/image001.jpg"), "written once");
  EXPECT_EQ(problems_.size(), 1u);
}

// The pictures of a document pass through one buffer: a small one after a large one is copied exactly.
TEST_F(PictureFilesTest, PicturesCopiedThroughOneBufferKeepTheirOwnBytes) {
  const std::string large(300000, 'L');
  folder_.Write("doc/report.files/large.png", large);
  folder_.Write("doc/report.files/small.gif", "small");
  // The large picture has to go first. If the length of the earlier read were used for the later
  // one, small.gif would come out with leftover L bytes behind its five own.
  Relocate("large.png");
  Relocate("small.gif");
  EXPECT_TRUE(problems_.empty());
  EXPECT_EQ(Read("out/report/large.png"), large);
  EXPECT_EQ(Read("out/report/small.gif"), "small");
}

TEST_F(PictureFilesTest, APictureReferencedTwiceIsCopiedOnce) {
  folder_.Write("doc/page_files/icon.gif", "GIF");
  std::string text = "<img src=\"page_files/icon.gif\"><p>x</p><img src=\"page_files/icon.gif\">";
  const SaveResult saved = Save(text, "web/out.htm");
  EXPECT_TRUE(saved.written);
  // The count is of files copied, not of references: two references to one icon give 1, though
  // both are rewritten.
  EXPECT_EQ(saved.copied, 1);
  EXPECT_EQ(text, "<img src=\"out/icon.gif\"><p>x</p><img src=\"out/icon.gif\">");
  EXPECT_EQ(Read("web/out/icon.gif"), "GIF");
}

}  // namespace
}  // namespace velldoc
