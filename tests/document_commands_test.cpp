// The open, optimize and save commands through a scripted window, on real temporary folders.
#include "document_commands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "code_page.hpp"
#include "scripted_window.hpp"
#include "temporary_folder.hpp"

namespace velldoc {
namespace {

namespace fs = std::filesystem;

// On Windows preferred_separator is a wchar_t, so it is narrowed to char before it can be joined
// to the narrow label texts.
std::string Separator() { return std::string(1, static_cast<char>(fs::path::preferred_separator)); }

// Carries the Microsoft Word marker and the closing html tag, so it opens with neither refusal nor
// warning. Its lines already end in CR LF, so loading changes no byte, and size labels and preview
// can be compared with this string directly.
const std::string kDocument =
    "<html><head><meta name=Generator content=\"Microsoft Word 10\"></head>\r\n"
    "<body><p class=MsoNormal>Hello<o:p></o:p></p>\r\n"
    "<p class=MsoNormal><img width=10 height=10 src=\"doc.files/image001.gif\"></p>\r\n</body></html>\r\n";

class DocumentCommandsTest : public testing::Test {
 protected:
  fs::path Write(const fs::path& relative, const std::string& bytes) { return folder_.Write(relative, bytes); }
  std::string Read(const fs::path& relative) const { return TemporaryFolder::Read(folder_.path() / relative); }
  bool Exists(const fs::path& relative) const { return fs::exists(folder_.path() / relative); }
  fs::path Path(const fs::path& relative) const { return folder_.path() / relative; }

  // Members are built in the order of declaration, and commands_ is built from state_ and window_,
  // so it has to stay last.
  TemporaryFolder folder_;
  ApplicationState state_;
  ScriptedWindow window_;
  DocumentCommands commands_{state_, window_};
};

TEST_F(DocumentCommandsTest, SingleDocumentOpensRunsAndSavesWithItsPictures) {
  const fs::path source = Write("in/doc.htm", kDocument);
  Write("in/doc.files/image001.gif", "GIF89a");
  // Answers for the scripted dialogs are queued before the command that asks for them. One path in
  // the answer gives the single document mode, several give a batch.
  window_.openAnswers.push_back({source});
  EXPECT_EQ(commands_.OpenDocuments().kind, OpenOutcome::Kind::Single);
  EXPECT_TRUE(state_.singleDocumentMode);
  EXPECT_EQ(window_.texts[Control::FileNameLabel], "File name: doc.htm");
  EXPECT_EQ(window_.texts[Control::SizeBeforeLabel], "File size: " + std::to_string(kDocument.size()) + " bytes");
  EXPECT_EQ(window_.texts[Control::StatePanel], "Condition of the processing: Waiting");
  // The label ends with a separator, which Path() does not supply, so it is added here.
  EXPECT_EQ(window_.texts[Control::FolderPathLabel], Path("in").string() + Separator());
  EXPECT_TRUE(window_.visible[Control::PreviewBox]);
  EXPECT_FALSE(window_.visible[Control::FileList]);
  EXPECT_FALSE(window_.visible[Control::BatchPanel]);
  EXPECT_TRUE(window_.enabled[Control::OptimizeButton]);
  EXPECT_EQ(window_.preview, kDocument);

  commands_.RunOptimization();
  // The run clears the single document flag, yet the save below still has to find the document and
  // its pictures.
  EXPECT_FALSE(state_.singleDocumentMode);
  EXPECT_FALSE(window_.enabled[Control::OptimizeButton]);
  EXPECT_EQ(window_.texts[Control::StatePanel], "Condition of the processing: Optimize Finished");
  EXPECT_EQ(window_.texts[Control::TagCountLabel], "Number all tags: " + std::to_string(state_.counters.tagCount));
  // The size after the run is shown without the word "bytes", unlike the size before it.
  EXPECT_EQ(window_.texts[Control::SizeAfterLabel], "File size: " + std::to_string(state_.currentDocument.size()));
  // The last progress value reported is 0, so the bar is back at its start once the run ends.
  EXPECT_EQ(window_.progress.back(), 0);
  EXPECT_EQ(window_.preview, state_.currentDocument);

  // Two dots in the name show where it is cut for the picture folder: out.final.htm gets "out", up
  // to the first dot, not "out.final".
  window_.saveAnswers.push_back(Path("web/out.final.htm"));
  fs::create_directories(Path("web"));
  const std::optional<SaveOutcome> saved = commands_.SaveDocument();
  ASSERT_TRUE(saved && saved->written) << saved->error;
  EXPECT_EQ(saved->copied, 1);
  EXPECT_EQ(Read("web/out/image001.gif"), "GIF89a");
  // The link follows the copied picture from doc.files/image001.gif to out/image001.gif, and src
  // moves in front of width and height, which keep their order.
  EXPECT_NE(Read("web/out.final.htm").find("<img src=\"out/image001.gif\" width=10 height=10>"), std::string::npos);
  EXPECT_EQ(window_.texts[Control::FolderPathLabel], Path("web").string() + Separator());
}

TEST_F(DocumentCommandsTest, OpenRefusalsAndWarnings) {
  // An empty list of paths stands for a dialog closed without a choice.
  window_.openAnswers.push_back({});
  EXPECT_EQ(commands_.OpenDocuments().kind, OpenOutcome::Kind::Cancelled);
  EXPECT_EQ(window_.messages.back(), "You do not Chose");
  EXPECT_EQ(window_.texts[Control::StatePanel], "Condition of the processing: Files is Chose");

  // The text stops before the closing html tag, which is enough for a refusal.
  window_.openAnswers.push_back({Write("cut.htm", "<html><body>x</body>")});
  EXPECT_EQ(commands_.OpenDocuments().kind, OpenOutcome::Kind::Rejected);
  EXPECT_EQ(window_.messages.back(), "This file is not a file HTML\r\nor spoiled! Load file HTML!");
  EXPECT_EQ(window_.texts[Control::FileNameLabel], "File name: ");
  EXPECT_EQ(window_.preview, "");
  EXPECT_FALSE(window_.enabled[Control::OptimizeButton]);

  // A missing Word marker only warns: the document still opens and can be optimized. The text has
  // 12 + 50000 + 14 = 50026 characters, well over the 40000 that the preview shows.
  window_.openAnswers.push_back({Write("other.htm", "<html><body>" + std::string(50000, 'x') + "</body></html>")});
  EXPECT_TRUE(commands_.OpenDocuments().notWord);
  EXPECT_EQ(window_.messages.back(), "This file is not a document Microsoft Word!\r\nResult of the processing can be unknown!");
  EXPECT_EQ(window_.preview.size(), 40000u);
  EXPECT_TRUE(window_.enabled[Control::OptimizeButton]);
}

TEST_F(DocumentCommandsTest, BatchOfThreeUnderEachPolicy) {
  // Where each policy must put its output, relative to the temporary folder. With "in/opt-%s" the
  // second file, b.htm, is expected at in/opt-b.htm.
  const struct {
    BatchSavePolicy policy;
    const char* writtenAs;  // %s is the file name
  } cases[] = {{BatchSavePolicy::ReplaceOldFile, "in/%s"},
               {BatchSavePolicy::PrefixNames, "in/opt-%s"},
               {BatchSavePolicy::SaveToFolder, "out/%s"},
               {BatchSavePolicy::SaveEachSeparately, "each/%s"}};
  for (const auto& c : cases) {
    // Folder, state and window are new for each policy, so files, counters and messages from one
    // case cannot satisfy the checks of the next.
    TemporaryFolder folder;
    ApplicationState state;
    ScriptedWindow window;
    DocumentCommands commands(state, window);
    window.policy = c.policy;
    std::vector<fs::path> files;
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) {
      files.push_back(folder.Write(fs::path("in") / name, kDocument));
      // Save answers are queued under every policy, but only SaveEachSeparately may write to them;
      // the check of the written path below shows that the others go elsewhere.
      window.saveAnswers.push_back(folder.path() / "each" / name);
    }
    fs::create_directories(folder.path() / "each");
    // All three documents link to this one picture folder.
    folder.Write("in/doc.files/image001.gif", "GIF");
    state.saveFolder = folder.path() / "out";
    fs::create_directories(state.saveFolder);
    window.openAnswers.push_back(files);
    EXPECT_EQ(commands.OpenDocuments().kind, OpenOutcome::Kind::Batch);
    EXPECT_EQ(window.texts[Control::ChosenCountLabel], "Files is Chose: 3");
    EXPECT_TRUE(window.visible[Control::FileList]);
    const RunOutcome run = commands.RunOptimization();
    // textsAfterFile holds the label texts as they stood after each file. The loop below indexes
    // it, so a wrong size has to end the test here.
    ASSERT_EQ(window.textsAfterFile.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(window.textsAfterFile[i][Control::OptimizedCountLabel], "Optimized files: " + std::to_string(i + 1));
      // In a batch this label is a bare running total: after the second file it shows twice the
      // size of kDocument.
      EXPECT_EQ(window.textsAfterFile[i][Control::SizeBeforeLabel], std::to_string((i + 1) * kDocument.size()));
      const std::string name = std::string(1, static_cast<char>('a' + i)) + ".htm";
      std::string target = c.writtenAs;
      target.replace(target.find("%s"), 2, name);
      // An assertion, because the next line dereferences the path.
      ASSERT_TRUE(run.files[i].written) << target;
      EXPECT_EQ(*run.files[i].written, folder.path() / target);
      // The class attribute and the empty o:p element of kDocument are gone from the paragraph.
      EXPECT_NE(TemporaryFolder::Read(folder.path() / target).find("<p>Hello</p>"), std::string::npos) << target;
    }
    EXPECT_EQ(window.texts[Control::TagCountLabel], std::to_string(state.counters.tagCount));
    EXPECT_EQ(window.texts[Control::RemovedBytesLabel], "Remote bytes: " + std::to_string(state.counters.RemovedBytes()));
    EXPECT_EQ(window.texts[Control::StatePanel], "Condition of the processing: Optimize Finished");
    EXPECT_TRUE(window.messages.empty());
    // Each document gets its own copy of the shared picture, in a folder named after the document:
    // b.htm takes out/b/ and its link changes from doc.files/ to b/.
    if (c.policy == BatchSavePolicy::SaveToFolder) {
      EXPECT_EQ(TemporaryFolder::Read(folder.path() / "out/b/image001.gif"), "GIF");
      EXPECT_NE(TemporaryFolder::Read(folder.path() / "out/b.htm").find("src=\"b/image001.gif\""), std::string::npos);
    }
    if (c.policy == BatchSavePolicy::SaveEachSeparately) {
      EXPECT_EQ(TemporaryFolder::Read(folder.path() / "each/c/image001.gif"), "GIF");
    }
  }
}

TEST_F(DocumentCommandsTest, EmptySaveFolderBecomesTheSourceFolder) {
  window_.policy = BatchSavePolicy::SaveToFolder;
  const fs::path a = Write("in/a.htm", kDocument);
  Write("in/doc.files/image001.gif", "GIF");
  // Listing the files directly starts a batch without a dialog, so no open answer is queued.
  commands_.ListDocuments({a, Write("in/b.htm", kDocument)});
  commands_.RunOptimization();
  // Nothing sets saveFolder before the run; the run itself fills in the folder of the listed
  // files. The output therefore lands on in/a.htm, which is read back below.
  EXPECT_EQ(state_.saveFolder, Path("in"));
  EXPECT_EQ(Read("in/a/image001.gif"), "GIF");
  EXPECT_NE(Read("in/a.htm").find("src=\"a/image001.gif\""), std::string::npos);
}

TEST_F(DocumentCommandsTest, UnreadableAndBodilessBatchFilesAreNotWritten) {
  for (BatchSavePolicy policy : {BatchSavePolicy::ReplaceOldFile, BatchSavePolicy::PrefixNames}) {
    ScriptedWindow window;
    ApplicationState state;
    DocumentCommands commands(state, window);
    window.policy = policy;
    const fs::path good = Write("in/good.htm", kDocument);
    // Has the closing tag and the Word marker, so the body start tag is the only thing it lacks.
    const fs::path bodiless = Write("in/nobody.htm", "<html>Microsoft Word</html>");
    const fs::path missing = Path("in/missing.htm");
    commands.ListDocuments({good, missing, bodiless});
    const RunOutcome run = commands.RunOptimization();
    EXPECT_TRUE(run.files[0].written);
    EXPECT_FALSE(run.files[1].written);
    EXPECT_FALSE(run.files[2].written);
    // A file that cannot be read must not come into being under its own name, as replacing could
    // cause, nor under the prefixed one.
    EXPECT_FALSE(Exists("in/missing.htm"));
    EXPECT_FALSE(Exists("in/opt-missing.htm"));
    EXPECT_FALSE(Exists("in/opt-nobody.htm"));
    EXPECT_EQ(Read("in/nobody.htm"), "<html>Microsoft Word</html>");
    // The label counts files gone through, not files written: 3, though only good.htm was stored.
    EXPECT_EQ(window.textsAfterFile.back()[Control::OptimizedCountLabel], "Optimized files: 3");
    ASSERT_EQ(window.messages.size(), 2u);  // the missing body, then the files not written
    EXPECT_NE(window.messages[1].find("missing.htm: cannot read"), std::string::npos) << window.messages[1];
    EXPECT_NE(window.messages[1].find("nobody.htm: it has no body start tag"), std::string::npos);
    Write("in/good.htm", kDocument);
    Write("in/nobody.htm", "<html>Microsoft Word</html>");
  }
}

TEST_F(DocumentCommandsTest, EmptyBatchFinishesAndDisablesTheButton) {
  commands_.ListDocuments({Write("a.htm", kDocument), Write("b.htm", kDocument)});
  window_.openAnswers.push_back({});
  commands_.OpenDocuments();
  // The cancelled dialog leaves the button enabled after the earlier listing; only the run
  // disables it.
  EXPECT_TRUE(window_.enabled[Control::OptimizeButton]);
  commands_.RunOptimization();
  EXPECT_FALSE(window_.enabled[Control::OptimizeButton]);
  EXPECT_EQ(window_.texts[Control::StatePanel], "Condition of the processing: Optimize Finished");
}

}  // namespace
}  // namespace velldoc

namespace velldoc {
namespace {

// Every file below folder with its bytes.
std::map<fs::path, std::string> Tree(const fs::path& folder) {
  // Keys are relative to the folder, so trees from two temporary folders can be compared. Empty
  // directories leave no entry.
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder)] = TemporaryFolder::Read(entry.path());
  }
  return files;
}

// What is kept of a run for comparison after its temporary folder has gone out of scope.
struct BatchRun {
  std::map<fs::path, std::string> tree;
  ProcessingCounters counters;
  fs::path saveFolder;
  std::vector<BatchFileOutcome> files;
};

BatchRun RunCorpusBatch(std::size_t jobs, BatchSavePolicy policy) {
  TemporaryFolder folder;
  const fs::path in = folder.path() / "in";
  fs::create_directories(in);
  std::vector<fs::path> files;
  const fs::path corpus = fs::path(VELLDOC_CORPUS_DIR) / "docs";
  // Documents whose picture folders have different names, so that they can share one folder.
  for (const char* id : {"002", "003", "004", "005", "009", "011", "012", "019", "033", "043", "055", "066"}) {
    // A corpus entry may be a picture folder, which needs the recursive copy.
    for (const auto& entry : fs::directory_iterator(corpus / id)) {
      fs::copy(entry.path(), in / entry.path().filename(), fs::copy_options::recursive);
    }
  }
  for (const auto& entry : fs::directory_iterator(in)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting gives both runs the same list, so their outcomes can
  // be compared index by index.
  std::sort(files.begin(), files.end());
  ApplicationState state;
  ScriptedWindow window;
  window.policy = policy;
  DocumentCommands commands(state, window);
  commands.ListDocuments(files);
  BatchRun run;
  run.files = commands.RunOptimization(jobs).files;
  for (BatchFileOutcome& file : run.files) {
    // Problem texts may contain the temporary path, which differs between runs. Each occurrence is
    // cut out, and the search restarts until none is left.
    for (std::size_t at = file.problem.find(folder.path().string()); at != std::string::npos;
         at = file.problem.find(folder.path().string())) {
      file.problem.erase(at, folder.path().string().size());
    }
  }
  run.counters = state.counters;
  run.saveFolder = fs::relative(state.saveFolder, folder.path());
  run.tree = Tree(folder.path());
  return run;
}

// The same corpus is run with one job and with six; the number of jobs must not show in counters,
// outcomes, their order or any stored byte.
TEST(BatchJobs, SideBySideGivesTheSerialResults) {
  for (BatchSavePolicy policy : {BatchSavePolicy::SaveToFolder, BatchSavePolicy::PrefixNames}) {
    const BatchRun serial = RunCorpusBatch(1, policy);
    const BatchRun parallel = RunCorpusBatch(6, policy);
    EXPECT_EQ(parallel.counters.tagCount, serial.counters.tagCount);
    EXPECT_EQ(parallel.counters.keptTagCount, serial.counters.keptTagCount);
    EXPECT_EQ(parallel.counters.sizeBefore, serial.counters.sizeBefore);
    EXPECT_EQ(parallel.counters.sizeAfter, serial.counters.sizeAfter);
    EXPECT_EQ(parallel.saveFolder, serial.saveFolder);
    ASSERT_EQ(parallel.files.size(), serial.files.size());
    // The written paths are left out here, since they are full paths into each run's own temporary
    // folder; the tree comparison covers the files themselves.
    for (std::size_t i = 0; i < serial.files.size(); ++i) {
      EXPECT_EQ(parallel.files[i].name, serial.files[i].name);
      EXPECT_EQ(parallel.files[i].problem, serial.files[i].problem);
    }
    EXPECT_EQ(parallel.tree.size(), serial.tree.size());
    // A plain truth check, because EXPECT_EQ would print document contents on a mismatch.
    EXPECT_TRUE(parallel.tree == serial.tree);
  }
}

}  // namespace
}  // namespace velldoc
