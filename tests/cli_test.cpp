// velldoc-cli as a user runs it: exit codes, messages, counts, JSON and the written files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <vector>

#include "cli_runner.hpp"
#include "code_page.hpp"
#include "temporary_folder.hpp"

namespace velldoc {
namespace {

// Builds small pages in the fixture's temporary folder, runs the program on them through a shell,
// and checks the exit code, both output streams and the files left behind. Exit code 2 stands for
// a wrong call, 1 for a file that was refused or failed, and 0 for success, warnings included.
// Each run overwrites the same two capture files, but the fixture has read them into strings by
// then, so earlier results stay usable. The page below is the usual input: it counts as 3 tags, of
// which 2 are removed, and the expected totals build on that.
const std::string kWordDocument =
    "<html><head><meta name=Generator content=\"Microsoft Word 11\"></head>\r\n"
    "<body><p class=MsoNormal>Hello<o:p></o:p></p></body></html>\r\n";

// In order: no arguments, an unknown option, no destination, an unknown mode, -o without its
// value, two inputs for one standard output, and two destinations at once. The test creates none
// of the named files, so code 2 instead of 1 also shows that the arguments are judged before a
// file is read.
TEST_F(CliTest, BadUseExitsWithTwo) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{}, {"--bogus", "a.htm", "-o", "b.htm"}, {"a.htm"},
                                             {"--mode", "fast", "a.htm", "--stdout"}, {"a.htm", "-o"},
                                             {"a.htm", "b.htm", "--stdout"}, {"a.htm", "-o", "x", "--stdout"}}) {
    const CliResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find("velldoc-cli: "), std::string::npos);
    EXPECT_NE(result.err.find("--help"), std::string::npos);
  }
}

TEST_F(CliTest, HelpAndVersion) {
  const CliResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage: velldoc-cli"), std::string::npos);
  const CliResult version = Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "velldoc-cli 2.0\n");  // as the window's title and the About text say
}

TEST_F(CliTest, OptimizesIntoTheOutputAndPrintsTheCounts) {
  const std::string input = Document("in.htm", kWordDocument);
  const CliResult result = Run({"--mode", "cleaning", input, "-o", PathOf("out.htm")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::string written = TemporaryFolder::Read(PathOf("out.htm"));
  EXPECT_NE(written.find("<body>\r\n<p>Hello</p>\r\n</body></html>\r\n"), std::string::npos);
  // Signed, so that a result larger than its input would give a negative difference; with unsigned
  // sizes 10 - 12 would wrap to a huge number.
  const auto before = static_cast<long long>(kWordDocument.size());
  const auto after = static_cast<long long>(written.size());  // the sizes on disk
  EXPECT_EQ(result.out, input + ": 3 tags, 2 removed; " + std::to_string(before) + " -> " + std::to_string(after) +
                            " bytes, " + std::to_string(before - after) + " removed\n");
}

// With --stdout the document takes standard output, so the counts move to standard error and the
// two never mix.
TEST_F(CliTest, StdoutCarriesTheDocumentAndJsonTheCounts) {
  const std::string input = Document("in.htm", kWordDocument);
  const CliResult result = Run({input, "--stdout", "--json"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.out.starts_with("<!DOCTYPE HTML"));
  // The path goes into the expected JSON as it is, which holds as long as the temporary folder's
  // path has no quote or backslash to escape.
  EXPECT_TRUE(result.err.starts_with("{\"file\":\"" + input + "\",\"tags\":3,\"kept_tags\":1,\"removed_tags\":2,"));
  // The list of warnings is empty because the page's Generator line names Microsoft Word; a page
  // without it gets a warning, as NotWordIsAWarningOnly shows.
  EXPECT_TRUE(result.err.ends_with(",\"warnings\":[],\"error\":null}\n")) << result.err;
}

TEST_F(CliTest, RefusalsExitWithOneAndWriteNothing) {
  const struct {
    const char* label;
    // A std::string with an explicit length, because the UTF-16 case contains zero bytes, at which
    // a C string would end: 2 bytes of byte-order mark and 6 characters of 2 bytes make 14.
    std::string bytes;
    const char* message;
  } cases[] = {
      {"NoClosingTag", "<html><body>x</body>", "it is not an HTML page, or it is cut short"},
      {"NoBody", "<html>Microsoft Word</html>", "This page has no body. Open a web page that Word saved."},
      {"Utf16CutShort", std::string("\xFF\xFE<\0h\0t\0m\0l\0>\0", 14), "it is not an HTML page"},
  };
  for (const auto& c : cases) {
    const std::string input = Document(std::string(c.label) + ".htm", c.bytes);
    const CliResult result = Run({input, "-o", PathOf("refused.htm")});
    EXPECT_EQ(result.exitCode, 1) << c.label;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.label << ": " << result.err;
    EXPECT_NE(result.err.find(input), std::string::npos) << c.label;
    // The cases share this output name, so a file left by one of them would also fail those after
    // it.
    EXPECT_FALSE(std::filesystem::exists(PathOf("refused.htm"))) << c.label;
  }
}

TEST_F(CliTest, NotWordIsAWarningOnly) {
  const std::string input = Document("other.htm", "<html><body><p>x</p></body></html>");
  const CliResult result = Run({input, "-o", PathOf("out.htm")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.err.find("warning: " + input + ": Microsoft Word did not write this page. The result may not be "
                            "what you expect."),
            std::string::npos)
      << result.err;
  // Unlike a refusal, a warning leaves the exit code at 0 and the output written.
  EXPECT_TRUE(std::filesystem::exists(PathOf("out.htm")));
}

TEST_F(CliTest, UnreadableInputAndUnwritableOutputNameTheFile) {
  const CliResult missing = Run({PathOf("missing.htm"), "-o", PathOf("out.htm")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find(PathOf("missing.htm") + ": No such file or directory"), std::string::npos) << missing.err;
  const std::string input = Document("in.htm", kWordDocument);
  // With -o a missing parent folder is an error and is not created. The JSON object is still
  // printed, on standard output since no document goes there, and carries the message in its error
  // field.
  const CliResult unwritable = Run({input, "-o", PathOf("no/such/folder/out.htm"), "--json"});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.err.find("out.htm: No such file or directory"), std::string::npos) << unwritable.err;
  EXPECT_NE(unwritable.out.find("\"error\":\"cannot write"), std::string::npos) << unwritable.out;
  // A folder as the output is refused before any picture is copied into the folder beside it.
  folder_.Write("pics.files/a.gif", "GIF");
  // The file inside makes target exist as a folder, so that -o names a folder and not a new file.
  folder_.Write("target/keep.txt", "x");
  const std::string pictured = Document("pics.htm", "<html><body><p>x<img src=\"pics.files/a.gif\"></p></body></html>");
  const CliResult folderTarget = Run({pictured, "-o", PathOf("target")});
  EXPECT_EQ(folderTarget.exitCode, 1);
  EXPECT_NE(folderTarget.err.find("it is a folder"), std::string::npos) << folderTarget.err;
  EXPECT_FALSE(std::filesystem::exists(PathOf("target_files")));
}

TEST_F(CliTest, JsonTellsTheBytesWrittenAndTheHumanLineTheSizesOnDisk) {
  const std::string input = Document("lf.htm", "<html><body>\n<p class=MsoNormal>Hello</p>\n</body></html>\n");
  const CliResult json = Run({input, "-o", PathOf("out.htm"), "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  // The commas around the field in the check below make the whole number match: without the
  // closing one, 12 would also be found in 123.
  const auto written = std::filesystem::file_size(PathOf("out.htm"));
  EXPECT_NE(json.out.find(",\"bytes_written\":" + std::to_string(written) + ","), std::string::npos) << json.out;
  // The optimizer counts the text as the reader gives it, its last line ended by CR LF.
  EXPECT_NE(json.out.find("\"size_before\":" + std::to_string(std::filesystem::file_size(input) + 2)), std::string::npos)
      << json.out;
  // The input has 57 bytes on disk, which the JSON run counts as 59 and this line must give as 57.
  // The second run writes the same result over out.htm, so the size taken above still holds.
  const CliResult human = Run({input, "-o", PathOf("out.htm")});
  EXPECT_NE(human.out.find("; " + std::to_string(std::filesystem::file_size(input)) + " -> " + std::to_string(written) +
                           " bytes"),
            std::string::npos)
      << human.out;
}

TEST_F(CliTest, OutputGivenTwiceIsAWrongCall) {
  // Neither the first nor the last -o wins: the whole call is refused.
  const CliResult twice = Run({Document("in.htm", kWordDocument), "-o", PathOf("a.htm"), "-o", PathOf("b.htm")});
  EXPECT_EQ(twice.exitCode, 2);
  EXPECT_NE(twice.err.find("-o once"), std::string::npos) << twice.err;
}

TEST_F(CliTest, OneWarningPerCauseGivesTheCount) {
  std::string body;
  // The 27 names differ and none of the files exists. The message names the first three and counts
  // the rest, 27 - 3 = 24.
  for (int i = 0; i < 27; ++i) body += "<p>x<img src=\"gone.files/p" + std::to_string(i) + ".gif\"></p>";
  const CliResult result = Run({Document("many.htm", "<html><body>" + body + "</body></html>"), "-o", PathOf("o.htm")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::size_t warnings = 0;
  // Searching on from at + 1 moves past the match just counted; searching from at would find it
  // again without end.
  for (std::size_t at = result.err.find("warning:"); at != std::string::npos; at = result.err.find("warning:", at + 1)) {
    ++warnings;
  }
  EXPECT_EQ(warnings, 2u) << result.err;  // not a Word page, and the pictures not found
  EXPECT_NE(result.err.find("27 pictures not found: gone.files/p0.gif, gone.files/p1.gif, gone.files/p2.gif and 24 more"),
            std::string::npos)
      << result.err;
}

}  // namespace
}  // namespace velldoc

namespace velldoc {
namespace {

// Adds to the command line fixture a set of pages that lie in one folder, as a batch run requires.
class CliBatchTest : public CliTest {
 protected:
  // Returns the paths in the order a, b, c, which the tests rely on when they index the list. The
  // picture folder beside the pages is not referred to by any of them; it also serves as the
  // folder among the arguments in FailuresAreNamedAndExitWithOne.
  std::vector<std::string> ThreeDocuments() {
    std::vector<std::string> files;
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) files.push_back(Document(std::string("in/") + name, kWordDocument));
    folder_.Write("in/doc.files/p.gif", "GIF");
    return files;
  }
};

// The order of the three runs matters: --prefix and --to leave the originals alone, so each starts
// from the same pages, while --replace overwrites them and has to come last.
TEST_F(CliBatchTest, ReplacePrefixAndTo) {
  std::vector<std::string> files = ThreeDocuments();
  std::vector<std::string> arguments = {"--prefix"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  CliResult result = Run(arguments);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(TemporaryFolder::Read(PathOf("in/opt-b.htm")).find("<p>Hello</p>"), std::string::npos);
  EXPECT_EQ(TemporaryFolder::Read(files[1]), kWordDocument);
  // Three copies of the same page give 3 x 3 = 9 tags and 3 x 2 = 6 removed.
  EXPECT_NE(result.out.find("total: 3 of 3 files written, 0 refused, 0 failed; 9 tags, 6 removed;"),
            std::string::npos)
      << result.out;

  // --to takes the folder as its value, while --prefix and --replace are followed directly by the
  // files. The test does not create the folder out, so the run has to.
  arguments = {"--to", PathOf("out"), "--json"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  result = Run(arguments);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(std::filesystem::exists(PathOf("out/c.htm")));
  EXPECT_NE(result.out.find("{\"file\":\"" + files[0] + "\",\"tags\":3,"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("{\"totals\":true,\"files\":3,\"written\":3,\"refused\":0,\"failed\":0,\"tags\":9,"),
            std::string::npos)
      << result.out;

  arguments = {"--replace"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  result = Run(arguments);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(TemporaryFolder::Read(files[2]).starts_with("<!DOCTYPE HTML"));
}

// One bad file does not stop the batch: the three good pages are still written, and the exit code
// tells that something went wrong. A page without a body counts as refused, an unreadable file as
// failed.
TEST_F(CliBatchTest, FailuresAreNamedAndExitWithOne) {
  std::vector<std::string> files = ThreeDocuments();
  files.push_back(PathOf("in/missing.htm"));
  files.push_back(Document("in/nobody.htm", "<html>x</html>"));
  files.push_back(PathOf("in/doc.files"));  // a folder among the files, as "in/*" gives
  std::vector<std::string> arguments = {"--prefix"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  const CliResult result = Run(arguments);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("missing.htm: not written: cannot read"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("nobody.htm: refused: it has no <body> tag"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("note: " + PathOf("in/doc.files") + " is a folder"), std::string::npos) << result.err;
  EXPECT_FALSE(std::filesystem::exists(PathOf("in/opt-nobody.htm")));
  // A refused or unreadable file gets no line of counts.
  EXPECT_EQ(result.out.find("nobody.htm:"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("missing.htm:"), std::string::npos) << result.out;
  // Six paths were given but the total is 5, since the folder gets a note and is not counted: 3
  // written + 1 refused + 1 failed.
  EXPECT_NE(result.out.find("total: 3 of 5 files written, 1 refused, 1 failed"), std::string::npos) << result.out;
}

TEST_F(CliBatchTest, FilesFromSeveralFoldersAreRefused) {
  const CliResult result =
      Run({"--replace", Document("one/a.htm", kWordDocument), Document("two/b.htm", kWordDocument)});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("one folder"), std::string::npos);
  // The first file is unchanged although --replace would overwrite it, so the folders are compared
  // before anything is written.
  EXPECT_EQ(TemporaryFolder::Read(PathOf("one/a.htm")), kWordDocument);
}

TEST_F(CliBatchTest, SingleSaveWritesThePictureFolder) {
  folder_.Write("in/doc.files/p.gif", "GIF");
  const std::string good = Document("in/good.htm", "<html><body><p><img src=\"doc.files/p.gif\"></p></body></html>");
  // The target folder is made here because -o does not create missing parents.
  std::filesystem::create_directories(PathOf("web"));
  CliResult result = Run({good, "-o", PathOf("web/page.htm")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The picture folder takes its name from the output, page.htm giving page, and the reference in
  // the written page must change with it, or the picture would not be found.
  EXPECT_EQ(TemporaryFolder::Read(PathOf("web/page/p.gif")), "GIF");
  EXPECT_NE(TemporaryFolder::Read(PathOf("web/page.htm")).find("src=\"page/p.gif\""), std::string::npos);
  result = Run({good, "-o", PathOf("web/plain.htm"), "--no-pictures"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(PathOf("web/plain")));
  // Without pictures the reference keeps its old name, since no new folder exists for it to point
  // to.
  EXPECT_NE(TemporaryFolder::Read(PathOf("web/plain.htm")).find("src=\"doc.files/p.gif\""), std::string::npos);
}

}  // namespace
}  // namespace velldoc

namespace velldoc {
namespace {

// The filter reads standard input and writes standard output, as the file run writes --stdout.
TEST_F(CliTest, TheFilterGivesWhatTheFileRunGives) {
  const std::string input = Document("in.htm", kWordDocument);
  for (const char* mode : {"maximum", "cleaning"}) {
    // Both runs get the same mode and the same bytes, one by path and one on standard input, so
    // their documents must be equal byte for byte. The name "-" stands for the file in the
    // filter's counts.
    const CliResult file = Run({"--mode", mode, input, "--stdout"});
    const CliResult filter = RunWithInput({"--mode", mode, "-"}, input);
    EXPECT_EQ(filter.exitCode, 0) << filter.err;
    EXPECT_EQ(filter.out, file.out) << mode;
    EXPECT_NE(filter.err.find("-: 3 tags, 2 removed;"), std::string::npos) << filter.err;
  }
  const CliResult json = RunWithInput({"--json", "-"}, input);
  EXPECT_TRUE(json.err.starts_with("{\"file\":\"-\",\"tags\":3,")) << json.err;
  const CliResult refused = RunWithInput({"-"}, Document("cut.htm", "<html><body>x"));
  EXPECT_EQ(refused.exitCode, 1);
  // A refused page leaves standard output empty, so the next program in a pipe gets no partial
  // document.
  EXPECT_EQ(refused.out, "");
  // The filter's result goes to standard output, so naming an output file or a batch policy along
  // with "-" is a wrong call.
  EXPECT_EQ(RunWithInput({"-", "-o", PathOf("x.htm")}, input).exitCode, 2);
  EXPECT_EQ(RunWithInput({"--prefix", "-"}, input).exitCode, 2);
}

TEST_F(CliTest, Utf8RefusesAnUnknownCharsetAndCountsInvalidBytes) {
  const std::string unknown = Document(
      "unknown.htm", "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=x-no-such\"></head>"
                     "<body><p>x</p></body></html>");
  // Without --utf8 a charset name need not be understood; here the text must be converted, so an
  // unknown name refuses the page instead of guessing.
  const CliResult refused = Run({"--utf8", unknown, "-o", PathOf("out.htm")});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("its charset cannot be converted to UTF-8 (x-no-such)"), std::string::npos)
      << refused.err;
  EXPECT_FALSE(std::filesystem::exists(PathOf("out.htm")));
  // The literal is split before the b because b is a hex digit and would otherwise be read as part
  // of the escape \xFE.
  const std::string invalid = Document(
      "invalid.htm", "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=utf-8\"></head>"
                     "<body><p>a\xFF\xFE" "b</p></body></html>");
  const CliResult counted = Run({"--utf8", "--json", invalid, "--stdout"});
  EXPECT_EQ(counted.exitCode, 0) << counted.err;
  // Each invalid byte becomes its own U+FFFD, which is EF BF BD in UTF-8, so two bytes give two
  // marks and a count of 2.
  EXPECT_NE(counted.out.find("a\xEF\xBF\xBD\xEF\xBF\xBD" "b"), std::string::npos);
  EXPECT_NE(counted.err.find("\"replaced_bytes\":2"), std::string::npos) << counted.err;
  EXPECT_NE(counted.err.find("2 bytes invalid in the document's charset became U+FFFD"), std::string::npos);
}

// The charset that a page's META line names.
std::string NamedCharset(const std::string& page) {
  const std::size_t at = page.find("charset=");
  // "charset=" has 8 characters, and the value runs to the quote that closes the content
  // attribute: with at = 0 in charset=utf-8" the quote is at 13, and 13 - 0 - 8 = 5 characters
  // remain. The page must contain a charset.
  return page.substr(at + 8, page.find('"', at) - at - 8);
}

// Every corpus document, Word's UTF-16 page included, comes out of --utf8 as valid UTF-8 that names utf-8, and
// whose text is the usual result's, decoded from its own charset by the system's iconv, byte for byte.
TEST_F(CliTest, EveryCorpusDocumentInUtf8) {
  const std::filesystem::path corpus = std::filesystem::path(VELLDOC_CORPUS_DIR) / "docs";
  std::size_t compared = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    const bool document = name.ends_with(".htm") || name.ends_with(".html");
    // Pages inside picture folders are passed over. The whole parent path is searched, so the
    // corpus itself must lie at a path without "files" in it.
    if (!entry.is_regular_file() || !document || entry.path().parent_path().string().find("files") != std::string::npos) {
      continue;
    }
    const CliResult utf8 = Run({"--utf8", "--json", entry.path().string(), "--stdout"});
    // The one failure accepted here is a page refused as not HTML, such as one that is cut short.
    if (utf8.exitCode != 0) {
      EXPECT_NE(utf8.err.find("not an HTML page"), std::string::npos) << entry.path() << utf8.err;
      continue;
    }
    EXPECT_TRUE(platform::IsValidUtf8(utf8.out)) << entry.path();
    EXPECT_EQ(NamedCharset(utf8.out), "utf-8") << entry.path();
    // iconv stops at bytes that are invalid in the charset, while the program replaces them, so
    // pages with replaced bytes have no reference text to compare with.
    if (utf8.err.find("\"replaced_bytes\":0") == std::string::npos) continue;
    const CliResult plain = Run({entry.path().string(), "--stdout"});
    folder_.Write("plain.htm", plain.out);
    std::string decoded = RunShell("iconv -f '" + NamedCharset(plain.out) + "' -t UTF-8 '" + PathOf("plain.htm") + "'");
    // iconv converts the text but not the name in it. Swapping the old name, say the 12 characters
    // of windows-1252, for utf-8 removes the one difference that is expected.
    decoded.replace(decoded.find("charset=") + 8, NamedCharset(decoded).size(), "utf-8");
    EXPECT_EQ(decoded, utf8.out) << entry.path();
    ++compared;
  }
  // Keeps the test from passing when nearly all pages were skipped above.
  EXPECT_GE(compared, 60u);
}

}  // namespace
}  // namespace velldoc
