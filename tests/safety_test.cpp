// velldoc-cli tried as an attacker and as a careless user would, on real files: links, special files, zero
// bytes, clashes inside a batch, long names, stale temporary files, odd references. Nothing is read outside
// a document's folder, nothing is written through a link, no source is lost, nothing hangs.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "cli_runner.hpp"

namespace velldoc {
namespace {

namespace fs = std::filesystem;

std::string WordDocument(const std::string& body) {
  return "<html><head><meta name=Generator content=\"Microsoft Word 11\"></head>\r\n<body>\r\n" + body +
         "\r\n</body></html>\r\n";
}

std::string PictureDocument(const std::string& reference) {
  return WordDocument("<p class=MsoNormal>Look<img width=5 height=5 src=\"" + reference + "\"></p>");
}

class SafetyTest : public CliTest {
 protected:
  std::string Secret() { return folder_.Write("elsewhere/secret.jpg", "SECRET").string(); }
  bool Exists(const std::string& name) const { return fs::exists(folder_.path() / name); }
  std::string Read(const std::string& name) const { return TemporaryFolder::Read(folder_.path() / name); }
  static std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }
};

// A picture that is a link, or that a linked folder leads to, is never read: its reference stays as
// written, and the warning names it.
TEST_F(SafetyTest, PicturesReachedThroughALinkAreNotRead) {
  const std::string secret = Secret();
  const struct {
    const char* label;
    const char* reference;
    const char* link;    // made a link to the secret file's folder, or to the secret itself
    bool toFolder;
  } cases[] = {{"PictureIsALink", "doc_files/image002.jpg", "doc/doc_files/image002.jpg", false},
               {"PictureFolderIsALink", "doc_files/secret.jpg", "doc/doc_files", true},
               {"FolderOnTheWayIsALink", "doc_files/sub/secret.jpg", "doc/doc_files/sub", true}};
  for (const auto& c : cases) {
    fs::remove_all(folder_.path() / "doc");
    fs::remove_all(folder_.path() / "out");
    const std::string document = Document("doc/doc.htm", PictureDocument(c.reference));
    fs::create_directories((folder_.path() / c.link).parent_path());
    const fs::path target = c.toFolder ? fs::path(secret).parent_path() : fs::path(secret);
    fs::create_symlink(target, folder_.path() / c.link);
    for (const std::vector<std::string>& call : {std::vector<std::string>{document, "-o", PathOf("out/x.htm")},
                                                 std::vector<std::string>{"--to", PathOf("out"), document}}) {
      const CliResult result = Run(call);
      EXPECT_NE(result.err.find("link"), std::string::npos) << c.label << result.err;
      for (const char* copy : {"out/x/image002.jpg", "out/x/secret.jpg", "out/x/sub/secret.jpg", "out/doc/image002.jpg",
                               "out/doc/secret.jpg", "out/doc/sub/secret.jpg"}) {
        EXPECT_FALSE(Exists(copy)) << c.label << " " << copy;
      }
    }
  }
}

// A picture folder of the output that is a link to another folder is an error for that document: nothing
// is written, and the other folder keeps its files.
TEST_F(SafetyTest, AnOutputPictureFolderThatIsALinkWritesNothing) {
  Document("doc/doc_files/image001.jpg", "PICTURE");
  const std::string document = Document("doc/doc.htm", PictureDocument("doc_files/image001.jpg"));
  folder_.Write("victim/image001.jpg", "PRECIOUS");
  fs::create_directories(folder_.path() / "out");
  fs::create_symlink(folder_.path() / "victim", folder_.path() / "out/x");
  fs::create_symlink(folder_.path() / "victim", folder_.path() / "out/doc");
  for (const std::vector<std::string>& call : {std::vector<std::string>{document, "-o", PathOf("out/x.htm")},
                                               std::vector<std::string>{"--to", PathOf("out"), document}}) {
    const CliResult result = Run(call);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find("is a link"), std::string::npos) << result.err;
    EXPECT_EQ(Read("victim/image001.jpg"), "PRECIOUS");
  }
  EXPECT_FALSE(Exists("out/x.htm"));
  EXPECT_FALSE(Exists("out/doc.htm"));
}

// An output document that is a link is replaced by a file; the file it pointed to stays as it was.
TEST_F(SafetyTest, AnOutputThatIsALinkIsReplacedNotWrittenThrough) {
  const std::string victim = folder_.Write("victim.htm", "PRECIOUS").string();
  fs::create_symlink(victim, folder_.path() / "out.htm");
  const CliResult result = Run({Document("doc.htm", WordDocument("<p>x</p>")), "-o", PathOf("out.htm")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Read("victim.htm"), "PRECIOUS");
  EXPECT_FALSE(fs::is_symlink(folder_.path() / "out.htm"));
  EXPECT_NE(Read("out.htm").find("<p>x</p>"), std::string::npos);
}

// A document larger than 2 GiB is refused before it is read: a sparse file takes no time or room to make.
TEST_F(SafetyTest, ADocumentOver2GiBIsRefusedUnread) {
  const std::string huge = PathOf("huge.htm");
  ASSERT_EQ(::truncate(Document("huge.htm", "<html>").c_str(), (std::int64_t{3} << 30)), 0);
  const CliResult result = Run({huge, "--stdout"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("larger than 2 GiB"), std::string::npos) << result.err;
}

TEST_F(SafetyTest, AnOutputNameWithNothingBeforeItsDotKeepsItsPicturesInAFolder) {
  Document("doc/doc_files/image001.jpg", "PICTURE");
  folder_.Write("out/image001.jpg", "PRECIOUS");
  const CliResult result = Run({Document("doc/doc.htm", PictureDocument("doc_files/image001.jpg")), "-o",
                                PathOf("out/.hidden.htm")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Read("out/image001.jpg"), "PRECIOUS");
  EXPECT_EQ(Read("out/.hidden.htm_files/image001.jpg"), "PICTURE");
  EXPECT_NE(Read("out/.hidden.htm").find("src=\".hidden.htm_files/image001.jpg\""), std::string::npos);
}

// Special files are refused as what they are, at once: as documents, in a batch and as pictures.
TEST_F(SafetyTest, SpecialFilesAreRefusedWithoutHanging) {
  ASSERT_EQ(::mkfifo(PathOf("pipe.htm").c_str(), 0644), 0);
  const CliResult fifo = Run({PathOf("pipe.htm"), "--stdout"});
  EXPECT_EQ(fifo.exitCode, 1);
  EXPECT_NE(fifo.err.find("FIFO"), std::string::npos) << fifo.err;
  const CliResult zero = Run({"/dev/zero", "--stdout"});
  EXPECT_EQ(zero.exitCode, 1);
  EXPECT_NE(zero.err.find("device"), std::string::npos) << zero.err;
  const std::string good = Document("good.htm", WordDocument("<p>Good</p>"));
  const CliResult batch = Run({"--prefix", good, PathOf("pipe.htm")});
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_TRUE(Exists("opt-good.htm"));
  EXPECT_FALSE(Exists("opt-pipe.htm"));
  ASSERT_EQ(::mkfifo(PathOf("doc_files/image001.jpg").c_str(), 0644), fs::create_directories(PathOf("doc_files")) ? 0 : 0);
  const CliResult picture = Run({Document("doc.htm", PictureDocument("doc_files/image001.jpg")), "-o", PathOf("out/x.htm")});
  EXPECT_EQ(picture.exitCode, 0) << picture.err;
  EXPECT_NE(picture.err.find("FIFO"), std::string::npos) << picture.err;
}

// A zero byte in a file whose lines end in LF alone once cut off the rest of the document.
TEST_F(SafetyTest, AZeroByteIsDroppedAloneAndACutFileIsNotReplaced) {
  std::string body;
  for (int i = 0; i < 200; ++i) body += "<p class=MsoNormal>Line " + std::to_string(i) + "</p>\n";
  body.insert(body.size() / 2, 1, '\0');
  const std::string document = Document("zero.htm", WordDocument(body));
  const std::string cut = Document("cut.htm", WordDocument(body).substr(0, 3000));
  const CliResult result = Run({"--replace", document, cut});
  EXPECT_EQ(result.exitCode, 1);
  const std::string replaced = Read("zero.htm");
  EXPECT_NE(replaced.find("Line 199"), std::string::npos);
  EXPECT_EQ(replaced.find('\0'), std::string::npos);
  EXPECT_EQ(Read("cut.htm"), WordDocument(body).substr(0, 3000));
  EXPECT_NE(result.err.find("cut.htm"), std::string::npos) << result.err;
}

TEST_F(SafetyTest, ABatchNeverWritesOverItsOwnSources) {
  const std::string a = Document("a.htm", WordDocument("<p>A</p>"));
  const std::string optA = Document("opt-a.htm", WordDocument("<p>Source opt-a</p>"));
  for (const char* jobs : {"1", "4"}) {
    const CliResult result = Run({"--prefix", "--jobs", jobs, a, optA});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(Read("opt-a.htm"), WordDocument("<p>Source opt-a</p>")) << jobs;
    EXPECT_NE(result.err.find("a.htm"), std::string::npos) << result.err;
    EXPECT_TRUE(Exists("opt-opt-a.htm"));
  }
  // Named twice, a file is optimized once, as a file named once is.
  const std::string twice = Document("twice.htm", WordDocument("<p class=MsoNormal><span lang=RU>Twice</span></p>"));
  const std::string once = Document("once.htm", Read("twice.htm"));
  ASSERT_EQ(Run({"--replace", "--jobs", "1", twice, twice}).exitCode, 0);
  ASSERT_EQ(Run({"--replace", once}).exitCode, 0);
  EXPECT_EQ(Read("twice.htm"), Read("once.htm"));
}

TEST_F(SafetyTest, ReplacingKeepsTheOwnerAndTakesLongNames) {
  const std::string longName = std::string(250, 'n') + ".htm";
  const std::string document = Document(longName, WordDocument("<p>Long</p>"));
  ASSERT_EQ(Run({"--replace", document}).exitCode, 0);
  EXPECT_NE(Read(longName).find("<p>Long</p>"), std::string::npos);
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  const std::string theirs = Document("theirs.htm", WordDocument("<p>Theirs</p>"));
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(theirs.c_str(), 0640), 0);
  ASSERT_EQ(Run({"--replace", theirs}).exitCode, 0);
  struct stat info {};
  ASSERT_EQ(::stat(theirs.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SafetyTest, ABatchRemovesTheTemporaryFilesOfAKilledOne) {
  const std::string document = Document("doc.htm", WordDocument("<p>x</p>"));
  folder_.Write(".velldoc-tmp-abcdef", "left by a killed run");
  folder_.Write(".velldoc-tmp-ghijkl", "being written now");
  folder_.Write(".velldoc-tmp-mine.txt", "not ours");
  const struct timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimes(PathOf(".velldoc-tmp-abcdef").c_str(), old), 0);
  ASSERT_EQ(::utimes(PathOf(".velldoc-tmp-mine.txt").c_str(), old), 0);
  ASSERT_EQ(Run({"--replace", document}).exitCode, 0);
  EXPECT_FALSE(Exists(".velldoc-tmp-abcdef"));
  EXPECT_TRUE(Exists(".velldoc-tmp-ghijkl"));
  EXPECT_TRUE(Exists(".velldoc-tmp-mine.txt"));
}

// A reference that is refused, or that names no plain path, is left as written and named once per
// document, however often it occurs; so is a picture folder that cannot be written.
TEST_F(SafetyTest, RefusedReferencesAreNamedOnce) {
  Secret();
  std::string body;
  for (int i = 0; i < 5; ++i) body += "<p>x<img src=\"../elsewhere/secret.jpg\"></p><p>y<img src=\"a\nb.jpg\"></p>";
  const std::string document = Document("doc/doc.htm", WordDocument(body));
  const CliResult result = Run({"--to", PathOf("out"), document});
  // One line for the cause, naming both references, once each.
  EXPECT_EQ(Occurrences(result.err, "../elsewhere/secret.jpg"), 1u) << result.err;
  EXPECT_EQ(Occurrences(result.err, "2 references left as written"), 1u) << result.err;
  EXPECT_NE(Read("out/doc.htm").find("src=\"../elsewhere/secret.jpg\""), std::string::npos);
  EXPECT_FALSE(Exists("out/secret.jpg"));
  std::size_t folders = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder_.path() / "out")) folders += entry.is_directory();
  EXPECT_LE(folders, 1u);
  Document("doc/doc_files/image001.jpg", "PICTURE");
  std::string many;
  for (int i = 0; i < 27; ++i) many += "<p>z<img src=\"doc_files/image001.jpg\"></p>";
  Document("doc/many.htm", WordDocument(many));
  folder_.Write("blocked/many", "a file where the picture folder should be");
  const CliResult blocked = Run({PathOf("doc/many.htm"), "-o", PathOf("blocked/many.htm")});
  EXPECT_EQ(Occurrences(blocked.err, "warning"), 1u) << blocked.err;
}

}  // namespace
}  // namespace velldoc
