// Batch files, alone or side by side.
#include "batch_files.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

#include "code_page.hpp"
#include "folder_ops.hpp"
#include "document_checks.hpp"
#include "document_file.hpp"
#include "head_rebuild.hpp"
#include "labels.hpp"
#include "optimize_document.hpp"
#include "picture_files.hpp"
#include "picture_tag.hpp"

namespace velldoc {

namespace fs = std::filesystem;

void AddProblem(std::string& problems, const std::string& problem) {
  problems += (problems.empty() ? "" : "; ") + problem;
}

std::string ProblemsOnce(const std::vector<std::string>& problems) {
  std::vector<std::string> once;
  std::string joined;
  for (const std::string& problem : problems) {
    if (std::find(once.begin(), once.end(), problem) != once.end()) continue;
    once.push_back(problem);
    AddProblem(joined, problem);
  }
  return joined;
}

namespace {

fs::path TargetOf(const BatchFileWork& work, const fs::path& saveFolder) {
  switch (work.policy) {
    case BatchSavePolicy::ReplaceOldFile: return work.sourceFolder / work.name;
    case BatchSavePolicy::PrefixNames: return work.sourceFolder / PathFromUtf8("opt-" + NameText(work.name));
    default: return saveFolder / work.name;
  }
}

// Optimizes the loaded text; an empty problem means it can be written.
std::string Optimize(BatchFileWork& work, std::vector<std::string>& pictureProblems) {
  // The picture folder's name goes into the document's references, which are windows-1251 (or UTF-8).
  const std::optional<std::string> documentName = platform::ReferenceFromName(work.name, DeclaresUtf8(work.text));
  if (work.policy == BatchSavePolicy::SaveToFolder && !documentName) {
    return "its name cannot be spelled in the references to its pictures";
  }
  if (work.policy == BatchSavePolicy::SaveToFolder) {
    // The pictures are copied while the document is optimized, so a link is refused before that.
    const fs::path saveFolder = work.saveFolder.empty() ? work.sourceFolder : work.saveFolder;
    const fs::path pictureFolder = saveFolder / PathFromUtf8(PictureFolderName(NameText(work.name)));
    if (platform::IsLink(pictureFolder)) {
      return "its picture folder " + platform::DisplayPath(pictureFolder) + " is a link to another folder";
    }
  }
  OptimizeContext context;
  context.mode = work.mode;
  context.progress = work.progress;
  context.showMessage = [&work](std::string_view) { work.noBody = true; };
  context.pictures.singleDocumentMode = false;
  context.pictures.policy = work.policy;
  context.pictures.batchSourceFolder = NameText(work.sourceFolder);
  context.pictures.saveFolder = NameText(work.saveFolder);
  context.pictures.copyPicture = [&pictureProblems](const PictureRelocation& copy) {
    CopyRelocatedPicture(copy, pictureProblems);
  };
  OptimizeDocument(work.text, documentName.value_or(""), context);
  for (const std::string& reference : context.pictures.refusedReferences) {
    pictureProblems.push_back(RefusedReferenceProblem(reference));
  }
  work.outcome.counters.tagCount = context.counters.tagCount;
  work.outcome.counters.keptTagCount = context.counters.keptTagCount;
  if (!context.pictures.saveFolder.empty()) work.usedSaveFolder = PathFromUtf8(context.pictures.saveFolder);
  return work.noBody ? "it has no body start tag" : "";
}

}  // namespace

namespace {

// Why a loaded file is not optimized and written; empty when it may be.
std::string RefusalOf(const BatchFileWork& work, const LoadedDocument& loaded) {
  if (!work.refusal.empty()) return work.refusal;
  if (!loaded.ok) return loaded.error;
  if (IsUtf16(work.text)) return "it is in UTF-16 (Unicode), which Velldoc cannot read";
  // As a document opened alone: a file cut short, or no web page at all, is never written over.
  if (!HasClosingHtmlTag(work.text)) return "it has no html end tag at its end: it is no web page, or it is cut short";
  return {};
}

void WriteByPolicy(BatchFileWork& work) {
  if (work.policy == BatchSavePolicy::SaveEachSeparately) {
    work.needsSaveDialog = true;
    return;
  }
  const fs::path saveFolder = work.saveFolder.empty() ? work.sourceFolder : work.saveFolder;
  if (work.policy == BatchSavePolicy::SaveToFolder) work.usedSaveFolder = saveFolder;
  const fs::path target = BatchTargetOf(work);
  const platform::FileResult written = StoreDocumentFile(work.text, target);
  if (written.ok) {
    work.outcome.written = target;
  } else {
    work.outcome.problem = written.error;
  }
}

void LoadOptimizeAndWrite(BatchFileWork& work, std::vector<std::string>& pictureProblems) {
  LoadedDocument loaded = work.refusal.empty() ? LoadDocumentFile(work.sourceFolder / work.name) : LoadedDocument{};
  work.text = std::move(loaded.text);
  work.outcome.counters.sizeBefore = static_cast<std::int64_t>(work.text.size());
  work.outcome.problem = RefusalOf(work, loaded);
  if (work.outcome.problem.empty()) work.outcome.problem = Optimize(work, pictureProblems);
  work.outcome.counters.sizeAfter = static_cast<std::int64_t>(work.text.size());
  if (work.outcome.problem.empty()) WriteByPolicy(work);
}

}  // namespace

fs::path BatchTargetOf(const BatchFileWork& work) {
  return TargetOf(work, work.saveFolder.empty() ? work.sourceFolder : work.saveFolder);
}

void ProcessBatchFile(BatchFileWork& work) {
  work.outcome.name = work.name;
  std::vector<std::string> pictureProblems;
  try {
    LoadOptimizeAndWrite(work, pictureProblems);
  } catch (const std::bad_alloc&) {
    // Nothing was written: the write is the last step, and it replaces a file only when it is whole.
    work.outcome.written.reset();
    work.text.clear();
    work.outcome.problem = "there is not enough memory for it";
  }
  const std::string problems = ProblemsOnce(pictureProblems);
  if (!problems.empty()) AddProblem(work.outcome.problem, problems);
}

void ProcessBatchFiles(std::vector<BatchFileWork>& works, std::size_t jobs, const std::function<void(std::size_t)>& done) {
  if (jobs <= 1 || works.size() <= 1) {
    for (std::size_t i = 0; i < works.size(); ++i) {
      ProcessBatchFile(works[i]);
      done(i);
    }
    return;
  }
  // The largest files start first, so that none of them is left to run alone at the end.
  std::vector<std::size_t> order(works.size());
  std::vector<std::uintmax_t> sizes(works.size());
  for (std::size_t i = 0; i < works.size(); ++i) {
    std::error_code error;
    order[i] = i;
    sizes[i] = fs::file_size(works[i].sourceFolder / works[i].name, error);
    if (error) sizes[i] = 0;
  }
  std::stable_sort(order.begin(), order.end(), [&sizes](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
  std::atomic<std::size_t> next{0};
  std::vector<char> finished(works.size(), 0);
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < std::min(jobs, works.size()); ++t) {
    threads.emplace_back([&] {
      for (std::size_t k = next++; k < works.size(); k = next++) {
        const std::size_t i = order[k];
        ProcessBatchFile(works[i]);
        const std::lock_guard<std::mutex> lock(mutex);
        finished[i] = 1;
        changed.notify_all();
      }
    });
  }
  for (std::size_t i = 0; i < works.size(); ++i) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return finished[i] != 0; });
    lock.unlock();
    done(i);
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace velldoc
