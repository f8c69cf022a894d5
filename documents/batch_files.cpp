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
#include "optimizer.hpp"
#include "path_text.hpp"
#include "picture_files.hpp"
#include "utf8_output.hpp"

namespace velldoc {

namespace fs = std::filesystem;

namespace {

fs::path TargetOf(const BatchFileWork& work, const fs::path& saveFolder) {
  switch (work.policy) {
    case BatchSavePolicy::ReplaceOldFile: return work.sourceFolder / work.name;
    case BatchSavePolicy::PrefixNames: return work.sourceFolder / PathFromUtf8("opt-" + NameText(work.name));
    default: return saveFolder / work.name;
  }
}

void Refuse(FileResult& result, FileProblem problem, std::string detail = {}) {
  result.problem = problem;
  result.detail = std::move(detail);
}

// The check before optimizing: a picture folder that is no link. Pictures are copied while the document is
// optimized, so it comes first.
bool MayOptimize(BatchFileWork& work) {
  if (work.utf8 && !CanWriteAsUtf8(work.text)) {
    Refuse(work.result, FileProblem::UnknownCharset, DeclaredCharset(work.text));
    return false;
  }
  if (work.policy != BatchSavePolicy::SaveToFolder) return true;
  const fs::path saveFolder = work.saveFolder.empty() ? work.sourceFolder : work.saveFolder;
  const fs::path pictureFolder = saveFolder / PathFromUtf8(PictureFolderName(NameText(work.name)));
  if (platform::IsLink(pictureFolder)) {
    Refuse(work.result, FileProblem::PictureFolderIsLink, platform::DisplayPath(pictureFolder));
    return false;
  }
  return true;
}

void Optimize(BatchFileWork& work) {
  // The picture folder's name goes into the document's references, spelled in its charset.
  const std::string documentName = platform::ReferenceFromName(work.name, DeclaredCharset(work.text));
  if (!MayOptimize(work)) return;
  OptimizeContext context;
  context.mode = work.mode;
  context.progress = work.progress;
  context.pictures.singleDocumentMode = false;
  context.pictures.policy = work.policy;
  context.pictures.batchSourceFolder = NameText(work.sourceFolder);
  context.pictures.saveFolder = NameText(work.saveFolder);
  std::vector<PictureProblem>& pictures = work.result.pictures;
  const fs::path folderName = PathFromUtf8(PictureFolderName(NameText(work.name)));
  PictureCopies copies;
  context.pictures.copyPicture = [&pictures, &folderName, &copies](const PictureRelocation& copy) {
    CopyRelocatedPicture(copy, folderName, copies, pictures);
  };
  const bool noBody = OptimizeDocument(work.text, documentName, context) == OptimizeStatus::NoBodyStartTag;
  for (const std::string& reference : context.pictures.refusedReferences) AddRefusedReference(pictures, reference);
  work.result.counters.tagCount = context.counters.tagCount;
  work.result.counters.keptTagTally = context.counters.keptTagTally;
  if (!context.pictures.saveFolder.empty()) work.usedSaveFolder = PathFromUtf8(context.pictures.saveFolder);
  if (noBody) Refuse(work.result, FileProblem::NoBody);
}

// Refuses a loaded file that is not to be optimized and written; true when it may be.
bool MayWrite(BatchFileWork& work, const LoadedDocument& loaded) {
  if (work.refusal != FileProblem::None) {
    Refuse(work.result, work.refusal, work.refusalDetail);
  } else if (!loaded.ok) {
    Refuse(work.result, FileProblem::Unreadable, loaded.error);
  } else if (!HasClosingHtmlTag(work.text)) {
    // As a document opened alone: a file cut short, or no web page at all, is never written over.
    Refuse(work.result, FileProblem::NotHtml);
  }
  return work.result.problem == FileProblem::None;
}

void WriteByPolicy(BatchFileWork& work) {
  if (work.utf8) {
    // The last step before writing; the charset is known to convert.
    std::optional<Utf8Document> converted = AsUtf8Document(work.text);
    if (converted) {
      work.text = std::move(converted->text);
      work.result.replaced = converted->replaced;
    }
  }
  if (work.policy == BatchSavePolicy::SaveEachSeparately) {
    work.needsSaveDialog = true;
    return;
  }
  const fs::path saveFolder = work.saveFolder.empty() ? work.sourceFolder : work.saveFolder;
  if (work.policy == BatchSavePolicy::SaveToFolder) work.usedSaveFolder = saveFolder;
  const fs::path target = BatchTargetOf(work);
  const platform::FileResult written = StoreDocumentFile(work.text, target);
  if (written.ok) {
    work.result.written = target;
  } else {
    Refuse(work.result, FileProblem::NotWritten, written.error);
  }
}

void LoadOptimizeAndWrite(BatchFileWork& work) {
  const bool refused = work.refusal != FileProblem::None;
  LoadedDocument loaded = refused ? LoadedDocument{} : LoadDocumentFile(work.sourceFolder / work.name);
  work.text = std::move(loaded.text);
  work.result.counters.sizeBefore = static_cast<std::int64_t>(work.text.size());
  if (MayWrite(work, loaded)) Optimize(work);
  work.result.counters.sizeAfter = static_cast<std::int64_t>(work.text.size());
  if (work.result.problem == FileProblem::None) WriteByPolicy(work);
}

}  // namespace

fs::path BatchTargetOf(const BatchFileWork& work) {
  return TargetOf(work, work.saveFolder.empty() ? work.sourceFolder : work.saveFolder);
}

void ProcessBatchFile(BatchFileWork& work) {
  work.result.name = work.name;
  try {
    LoadOptimizeAndWrite(work);
  } catch (const std::bad_alloc&) {
    // Nothing was written: the write is the last step, and it replaces a file only when it is whole.
    work.result.written.reset();
    work.text.clear();
    work.text.shrink_to_fit();
    Refuse(work.result, FileProblem::OutOfMemory);
  }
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
