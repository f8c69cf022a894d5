// Files kept safe under faults, on real files: a full disk, a folder that cannot be written, a target that
// is a folder, a file removed during a batch, a picture folder that cannot be created, an interrupted
// replace. Afterwards every source is whole as it was, or replaced by its complete optimized text, and every
// failure was reported.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "documents.hpp"
#include "document_file.hpp"
#include "optimize_document.hpp"
#include "temporary_folder.hpp"

namespace velldoc {
namespace {

namespace fs = std::filesystem;

std::string Source(int index) {
  std::string body;
  for (int i = 0; i < 300; ++i) body += "<p class=MsoNormal><span lang=RU>Paragraph " + std::to_string(index * 1000 + i) + "</span></p>\r\n";
  return "<html><head><meta name=Generator content=\"Microsoft Word 10\"></head>\r\n<body>\r\n" + body + "</body></html>\r\n";
}

std::string Optimized(const std::string& source) {
  std::string text = ApplyLineRule(source);
  OptimizeContext context;
  OptimizeDocument(text, "", context);
  return ApplyLineRule(text);
}

// Each source is as it was, or is its whole optimized text.
void ExpectWholeOrOptimized(const std::vector<fs::path>& files) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string now = TemporaryFolder::Read(files[i]);
    const std::string original = Source(static_cast<int>(i));
    EXPECT_TRUE(now == original || now == Optimized(original)) << files[i];
  }
}

class FaultTest : public testing::Test {
 protected:
  std::vector<fs::path> Sources(const fs::path& folder) {
    std::vector<fs::path> files;
    for (int i = 0; i < 3; ++i) files.push_back(folder_.Write(folder / ("doc" + std::to_string(i) + ".htm"), Source(i)));
    return files;
  }
  RunResult Run(const std::vector<fs::path>& files, BatchSavePolicy policy, const fs::path& saveFolder = {}) {
    documents_.State().saveFolder = saveFolder;
    documents_.List(files);
    RunRequest request;
    request.policy = policy;
    return documents_.Run(request);
  }
  static void ExpectNoneWritten(const RunResult& run) {
    for (const FileResult& file : run.files) {
      EXPECT_FALSE(file.written) << file.name;
      EXPECT_NE(file.problem, FileProblem::None) << file.name;
    }
  }

  TemporaryFolder folder_;
  Documents documents_;
};

// A folder nothing can be created in: immutable for root, without write permission for anybody else.
bool MakeUnwritable(const fs::path& folder) {
  if (::geteuid() == 0) return std::system(("chattr +i '" + folder.string() + "' 2>/dev/null").c_str()) == 0;
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  return true;
}
void MakeWritable(const fs::path& folder) {
  if (::geteuid() == 0) std::system(("chattr -i '" + folder.string() + "' 2>/dev/null").c_str());
  fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(FaultTest, FullDiskWritesNothingHalfAndReportsIt) {
  const fs::path disk = folder_.path() / "disk";
  fs::create_directories(disk);
  const bool mounted = ::geteuid() == 0 && ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") == 0;
  if (!mounted) GTEST_SKIP() << "no small file system can be mounted here";
  const std::vector<fs::path> files = Sources("disk");
  // Fill the disk, so that no temporary copy fits beside the sources.
  std::string filler(4096, 'x');
  for (int i = 0; platform::WriteFileAtomically(disk / ("filler" + std::to_string(i)), filler).ok; ++i) {
  }
  for (BatchSavePolicy policy : {BatchSavePolicy::ReplaceOldFile, BatchSavePolicy::PrefixNames}) {
    ExpectNoneWritten(Run(files, policy));
    ExpectWholeOrOptimized(files);
    EXPECT_FALSE(fs::exists(disk / "opt-doc0.htm"));
  }
  for (const auto& entry : fs::directory_iterator(disk)) {
    EXPECT_EQ(entry.path().filename().string().find(".velldoc-"), std::string::npos) << "a temporary file is left";
  }
  ::umount(disk.c_str());
}

TEST_F(FaultTest, UnwritableFoldersLeaveSourcesWhole) {
  const std::vector<fs::path> files = Sources("in");
  const fs::path out = folder_.path() / "out";
  fs::create_directories(out);
  if (!MakeUnwritable(out) || !MakeUnwritable(folder_.path() / "in")) GTEST_SKIP() << "no folder can be made read-only";
  ExpectNoneWritten(Run(files, BatchSavePolicy::SaveToFolder, out));
  ExpectNoneWritten(Run(files, BatchSavePolicy::ReplaceOldFile));
  const RunResult last = Run(files, BatchSavePolicy::PrefixNames);
  ExpectNoneWritten(last);
  MakeWritable(out);
  MakeWritable(folder_.path() / "in");
  ExpectWholeOrOptimized(files);
  EXPECT_TRUE(fs::is_empty(out));
  EXPECT_EQ(last.files[2].problem, FileProblem::NotWritten);
  EXPECT_NE(last.files[2].detail.find("opt-doc2.htm"), std::string::npos) << last.files[2].detail;
}

TEST_F(FaultTest, TargetThatIsAFolderIsReported) {
  const std::vector<fs::path> files = Sources("in");
  fs::create_directories(folder_.path() / "out" / "doc1.htm");
  const RunResult run = Run(files, BatchSavePolicy::SaveToFolder, folder_.path() / "out");
  EXPECT_TRUE(run.files[0].written);
  EXPECT_FALSE(run.files[1].written);
  EXPECT_NE(run.files[1].detail.find("Is a directory"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(folder_.path() / "out" / "doc1.htm"));
}

TEST_F(FaultTest, FileRemovedDuringTheBatchIsSkipped) {
  const std::vector<fs::path> files = Sources("in");
  Documents documents;
  documents.List(files);
  RunRequest request;
  request.fileDone = [&files](const FileResult&, const BatchProgress& progress) {
    if (progress.done == 1) fs::remove(files[1]);
  };
  const RunResult run = documents.Run(request);
  EXPECT_TRUE(run.files[0].written);
  EXPECT_FALSE(run.files[1].written);
  EXPECT_NE(run.files[1].detail.find("No such file"), std::string::npos);
  EXPECT_FALSE(fs::exists(files[1]));  // not brought back as an empty document
  EXPECT_TRUE(run.files[2].written);
}

TEST_F(FaultTest, PictureFolderThatCannotBeCreatedIsReported) {
  folder_.Write("in/pic.htm", "<html><body><p><img src=\"pic.files/a.gif\"></p></body></html>");
  folder_.Write("in/pic.files/a.gif", "GIF");
  folder_.Write("out/pic", "a file where the picture folder goes");
  const RunResult run = Run({folder_.path() / "in/pic.htm"}, BatchSavePolicy::SaveToFolder, folder_.path() / "out");
  EXPECT_TRUE(run.files[0].written);  // the document itself is written
  ASSERT_EQ(run.files[0].pictures.size(), 1u);
  EXPECT_NE(run.files[0].pictures[0].detail.find("cannot create the folder"), std::string::npos);
  EXPECT_EQ(TemporaryFolder::Read(folder_.path() / "out/pic"), "a file where the picture folder goes");
}

TEST_F(FaultTest, InterruptedReplaceLeavesTheOldFileWhole) {
  const fs::path target = folder_.Write("doc.htm", Source(0));
  const pid_t child = ::fork();
  if (child == 0) {
    // The write dies halfway: the file size limit stops the process in the middle of it.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    StoreDocumentFile(std::string(1 << 20, 'x'), target);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not interrupted";
  EXPECT_EQ(TemporaryFolder::Read(target), Source(0));
}

}  // namespace
}  // namespace velldoc
