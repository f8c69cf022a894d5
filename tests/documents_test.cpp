// The document commands on real temporary folders: open, the single run and the batch under each policy,
// save with pictures, and the results that say what each did.
#include "documents.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "code_page.hpp"
#include "temporary_folder.hpp"

namespace velldoc {
namespace {

namespace fs = std::filesystem;

// Drives Documents from outside and checks both the returned results and the bytes left on disk.
// The order of calls is Open or List, then Run, then Save for a single document, while a batch
// writes its files during Run itself. Tests that loop over the policies build a new Documents for
// each round, because the open files, counters and save folder stay in its state. The last test
// runs the same corpus batch with one job and with six and compares what each left behind. The
// constant here is the usual input: a Word generator line, a body and one picture given by a
// relative path.
const std::string kDocument =
    "<html><head><meta name=Generator content=\"Microsoft Word 10\"></head>\r\n"
    "<body><p class=MsoNormal>Hello<o:p></o:p></p>\r\n"
    "<p class=MsoNormal><img width=10 height=10 src=\"doc.files/image001.gif\"></p>\r\n</body></html>\r\n";

// GoogleTest builds a new fixture for each test, so a test starts with nothing open and no
// reported progress. Paths given to the helpers are relative to the temporary folder; those handed
// to Documents are full paths.
class DocumentsTest : public testing::Test {
 protected:
  fs::path Write(const fs::path& relative, const std::string& bytes) { return folder_.Write(relative, bytes); }
  std::string Read(const fs::path& relative) const { return TemporaryFolder::Read(folder_.path() / relative); }
  bool Exists(const fs::path& relative) const { return fs::exists(folder_.path() / relative); }
  fs::path Path(const fs::path& relative) const { return folder_.path() / relative; }
  // Sets no confirmReplace, so the replacing policy runs here without a question. Progress
  // positions are gathered in the order they are reported.
  RunResult Run(BatchSavePolicy policy = BatchSavePolicy::ReplaceOldFile) {
    RunRequest request;
    request.policy = policy;
    request.progress = [this](int position) { progress_.push_back(position); };
    return documents_.Run(request);
  }

  // Declared before documents_, so it is destroyed after it and the folder object outlives the
  // Documents that work on its files.
  TemporaryFolder folder_;
  Documents documents_;
  std::vector<int> progress_;
};

TEST_F(DocumentsTest, SingleDocumentOpensRunsAndSavesWithItsPictures) {
  const fs::path source = Write("in/doc.htm", kDocument);
  Write("in/doc.files/image001.gif", "GIF89a");
  const OpenResult opened = documents_.Open({source});
  EXPECT_EQ(opened.kind, OpenResult::Kind::Single);
  // The size is that of the bytes on disk, line breaks included; the totals of the run below start
  // from the same number.
  EXPECT_EQ(opened.size, static_cast<std::int64_t>(kDocument.size()));
  EXPECT_FALSE(opened.notWord);
  EXPECT_TRUE(documents_.CanRun());
  EXPECT_FALSE(documents_.CanSave());
  EXPECT_EQ(documents_.State().sourceFolder, Path("in"));

  const RunResult run = Run();
  EXPECT_EQ(run.kind, RunResult::Kind::Single);
  ASSERT_EQ(run.files.size(), 1u);
  EXPECT_EQ(run.files[0].problem, FileProblem::None);
  EXPECT_EQ(run.totals.sizeBefore, static_cast<std::int64_t>(kDocument.size()));
  EXPECT_EQ(run.totals.sizeAfter, static_cast<std::int64_t>(documents_.State().currentDocument.size()));
  EXPECT_GT(run.totals.tagCount, 0);
  // The last position reported is 0, not a maximum: the progress display is back at its start when
  // Run returns.
  EXPECT_EQ(progress_.back(), 0);
  // Run uses up the opened document: a second run is refused until something is opened again, and
  // only now is there a result to save.
  EXPECT_FALSE(documents_.CanRun());
  EXPECT_TRUE(documents_.CanSave());

  fs::create_directories(Path("web"));
  // The name has two dots on purpose. The picture folder takes the part before the first one, so
  // out.final.htm gets its pictures in out, and the reference in the saved text must be rewritten
  // from doc.files/ to out/ to match.
  const SaveResult saved = documents_.Save(Path("web/out.final.htm"));
  ASSERT_TRUE(saved.written) << saved.detail;
  EXPECT_EQ(saved.copied, 1);
  EXPECT_TRUE(saved.pictures.empty());
  EXPECT_EQ(Read("web/out/image001.gif"), "GIF89a");
  EXPECT_NE(Read("web/out.final.htm").find("<img src=\"out/image001.gif\" width=10 height=10>"), std::string::npos);
}

TEST_F(DocumentsTest, RefusedOpensKeepWhatWasOpen) {
  const fs::path good = Write("good.htm", kDocument);
  ASSERT_EQ(documents_.Open({good}).kind, OpenResult::Kind::Single);
  // An empty list stands for a dialog closed without a choice, which is told apart from a refused
  // file.
  EXPECT_EQ(documents_.Open({}).kind, OpenResult::Kind::Cancelled);
  const struct {
    std::string bytes;
    FileProblem problem;
  } cases[] = {{"<html><body>x</body>", FileProblem::NotHtml},
               {"\xFF\xFE<\0h\0t\0m\0l\0>\0", FileProblem::NotHtml}};
  for (const auto& c : cases) {
    const OpenResult refused = documents_.Open({Write("refused.htm", c.bytes)});
    EXPECT_EQ(refused.kind, OpenResult::Kind::Refused);
    EXPECT_EQ(refused.problem, c.problem);
  }
  const OpenResult missing = documents_.Open({Path("missing.htm")});
  EXPECT_EQ(missing.problem, FileProblem::Unreadable);
  EXPECT_NE(missing.detail.find("missing.htm"), std::string::npos);
  // After two refusals, a cancelled open and a missing file, the first document must still be
  // current and ready to run. An Open that cleared the state before checking the new file would
  // fail here.
  EXPECT_EQ(documents_.State().currentDocument, kDocument);
  EXPECT_TRUE(documents_.CanRun());
  const OpenResult other = documents_.Open({Write("other.htm", "<html><body>x</body></html>")});
  EXPECT_TRUE(other.notWord);
}

// Save is tried with nothing open and then with a document opened but not run. Both must fail
// before the target is touched, since it is an existing file whose content would be lost.
TEST_F(DocumentsTest, NothingIsSavedBeforeARun) {
  Write("precious.htm", "precious");
  EXPECT_EQ(documents_.Save(Path("precious.htm")).problem, FileProblem::NothingOptimized);
  documents_.Open({Write("doc.htm", kDocument)});
  EXPECT_EQ(documents_.Save(Path("precious.htm")).problem, FileProblem::NothingOptimized);
  EXPECT_EQ(Read("precious.htm"), "precious");
}

TEST_F(DocumentsTest, BatchOfThreeUnderEachPolicy) {
  const struct {
    BatchSavePolicy policy;
    const char* writtenAs;  // %s is the file name
  } cases[] = {{BatchSavePolicy::ReplaceOldFile, "in/%s"},
               {BatchSavePolicy::PrefixNames, "in/opt-%s"},
               {BatchSavePolicy::SaveToFolder, "out/%s"},
               {BatchSavePolicy::SaveEachSeparately, "each/%s"}};
  // A new folder and a new Documents for each policy, so files written by one round cannot satisfy
  // the checks of the next.
  for (const auto& c : cases) {
    TemporaryFolder folder;
    Documents documents;
    std::vector<fs::path> files;
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) files.push_back(folder.Write(fs::path("in") / name, kDocument));
    fs::create_directories(folder.path() / "each");
    folder.Write("in/doc.files/image001.gif", "GIF");
    // Set for each policy, though only SaveToFolder is expected to write there.
    documents.State().saveFolder = folder.path() / "out";
    fs::create_directories(documents.State().saveFolder);
    const OpenResult opened = documents.Open(files);
    EXPECT_EQ(opened.kind, OpenResult::Kind::Batch);
    EXPECT_EQ(opened.listed, 3u);
    RunRequest request;
    request.policy = c.policy;
    std::size_t asked = 0;
    // Stores the count and then answers yes if it is above zero. As asked starts at 0, the check
    // after the run also shows that the other three policies never put the question with a nonzero
    // count.
    request.confirmReplace = [&asked](std::size_t count) { return (asked = count) > 0; };
    request.chooseTarget = [&folder](const fs::path& name) { return std::optional(folder.path() / "each" / name); };
    std::vector<BatchProgress> seen;
    request.fileDone = [&seen](const FileResult&, const BatchProgress& progress) { seen.push_back(progress); };
    const RunResult run = documents.Run(request);
    EXPECT_EQ(asked, c.policy == BatchSavePolicy::ReplaceOldFile ? 3u : 0u);
    ASSERT_EQ(seen.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(seen[i].done, i + 1);
      EXPECT_EQ(seen[i].written, i + 1);
      // Progress totals are running sums: after the second file, i is 1 and sizeBefore must be
      // twice the size of the document.
      EXPECT_EQ(seen[i].totals.sizeBefore, static_cast<std::int64_t>((i + 1) * kDocument.size()));
      const std::string name = std::string(1, static_cast<char>('a' + i)) + ".htm";
      std::string target = c.writtenAs;
      // Puts the name in place of the two characters of the mark: for i = 1 the name is b.htm, and
      // in/opt-%s becomes in/opt-b.htm.
      target.replace(target.find("%s"), 2, name);
      ASSERT_TRUE(run.files[i].written) << target;
      EXPECT_EQ(*run.files[i].written, folder.path() / target);
      EXPECT_NE(TemporaryFolder::Read(folder.path() / target).find("<p>Hello</p>"), std::string::npos) << target;
    }
    EXPECT_EQ(run.WrittenCount(), 3u);
    EXPECT_EQ(run.totals.tagCount, documents.State().counters.tagCount);
    if (c.policy == BatchSavePolicy::SaveToFolder) {
      // The source pictures lie in one shared doc.files, yet each written document gets a folder
      // named after itself, so b.htm must point to b/ and not to doc.files/.
      EXPECT_EQ(TemporaryFolder::Read(folder.path() / "out/b/image001.gif"), "GIF");
      EXPECT_NE(TemporaryFolder::Read(folder.path() / "out/b.htm").find("src=\"b/image001.gif\""), std::string::npos);
    }
    if (c.policy == BatchSavePolicy::SaveEachSeparately) {
      EXPECT_EQ(TemporaryFolder::Read(folder.path() / "each/c/image001.gif"), "GIF");
    }
  }
}

// Answering no ends the run before any file is written, and the list stays ready, so the user can
// pick another policy and run again.
TEST_F(DocumentsTest, ADeclinedReplaceTouchesNothing) {
  documents_.Open({Write("a.htm", kDocument), Write("b.htm", kDocument)});
  RunRequest request;
  request.confirmReplace = [](std::size_t) { return false; };
  EXPECT_EQ(documents_.Run(request).kind, RunResult::Kind::Declined);
  EXPECT_EQ(Read("a.htm"), kDocument);
  EXPECT_TRUE(documents_.CanRun());
}

// saveFolder is left empty, so Run fills it with the folder of the sources. The targets are then
// the sources themselves: in/a.htm is overwritten, and its picture is copied to in/a.
TEST_F(DocumentsTest, EmptySaveFolderBecomesTheSourceFolder) {
  const fs::path a = Write("in/a.htm", kDocument);
  Write("in/doc.files/image001.gif", "GIF");
  documents_.List({a, Write("in/b.htm", kDocument)});
  Run(BatchSavePolicy::SaveToFolder);
  EXPECT_EQ(documents_.State().saveFolder, Path("in"));
  EXPECT_EQ(Read("in/a/image001.gif"), "GIF");
  EXPECT_NE(Read("in/a.htm").find("src=\"a/image001.gif\""), std::string::npos);
}

// A bad file must not stop the batch or shift the results: files keeps the order of the list, with
// the missing file at index 1 and the one without a body at index 2.
TEST_F(DocumentsTest, UnreadableAndBodilessBatchFilesAreNotWrittenAndSayWhy) {
  for (BatchSavePolicy policy : {BatchSavePolicy::ReplaceOldFile, BatchSavePolicy::PrefixNames}) {
    Documents documents;
    const fs::path good = Write("in/good.htm", kDocument);
    const fs::path bodiless = Write("in/nobody.htm", "<html>Microsoft Word</html>");
    const fs::path missing = Path("in/missing.htm");
    documents.List({good, missing, bodiless});
    RunRequest request;
    request.policy = policy;
    const RunResult run = documents.Run(request);
    ASSERT_EQ(run.files.size(), 3u);
    EXPECT_TRUE(run.files[0].written);
    EXPECT_EQ(run.files[1].problem, FileProblem::Unreadable);
    EXPECT_NE(run.files[1].detail.find("missing.htm"), std::string::npos);
    EXPECT_EQ(run.files[2].problem, FileProblem::NoBody);
    EXPECT_EQ(run.WrittenCount(), 1u);
    // Guards against a failed read being written out as an empty document, under the old name or
    // the prefixed one.
    EXPECT_FALSE(Exists("in/missing.htm"));
    EXPECT_FALSE(Exists("in/opt-missing.htm"));
    EXPECT_FALSE(Exists("in/opt-nobody.htm"));
    EXPECT_EQ(Read("in/nobody.htm"), "<html>Microsoft Word</html>");
    Write("in/good.htm", kDocument);
  }
}

TEST_F(DocumentsTest, MissingPicturesAreNamedAndMakeNoFolder) {
  std::string body;
  for (int i = 0; i < 5; ++i) body += "<p>x<img src=\"doc.files/none" + std::to_string(i) + ".gif\"></p>";
  documents_.Open({Write("in/doc.htm", "<html><body>" + body + "</body></html>")});
  Run();
  const SaveResult saved = documents_.Save(Path("out.htm"));
  ASSERT_TRUE(saved.written);
  // A missing picture does not fail the save. Each one gets its own entry in document order, so
  // index 4 is none4.gif, and with nothing to copy the folder out is not created.
  ASSERT_EQ(saved.pictures.size(), 5u);
  EXPECT_EQ(saved.pictures[0].kind, PictureProblem::Kind::NotFound);
  EXPECT_EQ(saved.pictures[4].reference, "doc.files/none4.gif");
  EXPECT_FALSE(Exists("out"));
}

}  // namespace
}  // namespace velldoc

namespace velldoc {
namespace {

// Every file below folder with its bytes.
std::map<fs::path, std::string> Tree(const fs::path& folder) {
  // Keys are relative to the folder, so trees from two different temporary folders can be
  // compared. Only regular files are entered; an empty folder does not show.
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder)] = TemporaryFolder::Read(entry.path());
  }
  return files;
}

// Holds copies, so two runs can be compared after the folder and the Documents of each have gone
// out of scope.
struct BatchRun {
  std::map<fs::path, std::string> tree;
  ProcessingCounters counters;
  fs::path saveFolder;
  std::vector<FileResult> files;
};

BatchRun RunCorpusBatch(std::size_t jobs, BatchSavePolicy policy) {
  TemporaryFolder folder;
  const fs::path in = folder.path() / "in";
  fs::create_directories(in);
  std::vector<fs::path> files;
  const fs::path corpus = fs::path(VELLDOC_CORPUS_DIR) / "docs";
  // Documents whose picture folders have different names, so that they can share one folder.
  for (const char* id : {"002", "003", "004", "005", "009", "011", "012", "019", "033", "043", "055", "066"}) {
    for (const auto& entry : fs::directory_iterator(corpus / id)) {
      // Without an overwrite option, copy throws when a file of that name is already there, so a
      // clash between two documents stops the test.
      fs::copy(entry.path(), in / entry.path().filename(), fs::copy_options::recursive);
    }
  }
  for (const auto& entry : fs::directory_iterator(in)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory order is unspecified. Sorting gives both runs the same list, which the comparison
  // index by index relies on.
  std::sort(files.begin(), files.end());
  Documents documents;
  documents.List(files);
  RunRequest request;
  request.policy = policy;
  request.jobs = jobs;
  BatchRun run;
  run.files = documents.Run(request).files;
  run.counters = documents.State().counters;
  run.saveFolder = fs::relative(documents.State().saveFolder, folder.path());
  run.tree = Tree(folder.path());
  return run;
}

// With six jobs files may finish in any order, but results, counters and written bytes must be
// those of one job.
TEST(BatchJobs, SideBySideGivesTheSerialResults) {
  for (BatchSavePolicy policy : {BatchSavePolicy::SaveToFolder, BatchSavePolicy::PrefixNames}) {
    const BatchRun serial = RunCorpusBatch(1, policy);
    const BatchRun parallel = RunCorpusBatch(6, policy);
    EXPECT_EQ(parallel.counters.tagCount, serial.counters.tagCount);
    EXPECT_EQ(parallel.counters.keptTagTally, serial.counters.keptTagTally);
    EXPECT_EQ(parallel.counters.sizeBefore, serial.counters.sizeBefore);
    EXPECT_EQ(parallel.counters.sizeAfter, serial.counters.sizeAfter);
    EXPECT_EQ(parallel.saveFolder, serial.saveFolder);
    ASSERT_EQ(parallel.files.size(), serial.files.size());
    for (std::size_t i = 0; i < serial.files.size(); ++i) {
      EXPECT_EQ(parallel.files[i].name, serial.files[i].name);
      EXPECT_EQ(parallel.files[i].problem, serial.files[i].problem);
      EXPECT_EQ(parallel.files[i].pictures.size(), serial.files[i].pictures.size());
    }
    EXPECT_EQ(parallel.tree.size(), serial.tree.size());
    // Compared inside EXPECT_TRUE, so a failure does not print the bytes of both trees.
    EXPECT_TRUE(parallel.tree == serial.tree);
  }
}

}  // namespace
}  // namespace velldoc
