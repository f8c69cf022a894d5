// Opening documents, the single run, and saving the optimized document.
#include "documents.hpp"

#include "document_checks.hpp"
#include "document_file.hpp"
#include "optimizer.hpp"
#include "picture_files.hpp"
#include "utf8_output.hpp"

namespace velldoc {

namespace fs = std::filesystem;

// Counts by the written path alone, so a file that was written but has picture problems still
// counts.
std::size_t RunResult::WrittenCount() const {
  std::size_t count = 0;
  for (const FileResult& file : files) count += file.written ? 1 : 0;
  return count;
}

namespace {

// Why a loaded single document is not opened; None when it is.
FileProblem RefusalOf(const LoadedDocument& loaded) {
  // Tested first: an unreadable file has an empty text, which the tag check would otherwise judge,
  // hiding the read error.
  if (!loaded.ok) return FileProblem::Unreadable;
  if (!HasClosingHtmlTag(loaded.text)) return FileProblem::NotHtml;
  return FileProblem::None;
}

}  // namespace

OpenResult Documents::OpenText(std::string bytes) {
  return OpenLoaded(DecodeDocumentBytes(std::move(bytes)), {});
}

OpenResult Documents::Open(const std::vector<fs::path>& chosen) {
  OpenResult result;
  if (chosen.empty()) return result;
  if (chosen.size() > 1) {
    List(chosen);
    result.kind = OpenResult::Kind::Batch;
    result.listed = state_.fileList.size();
    return result;
  }
  return OpenLoaded(LoadDocumentFile(chosen.front()), chosen.front());
}

OpenResult Documents::OpenLoaded(LoadedDocument loaded, const fs::path& file) {
  OpenResult result;
  result.file = file;
  result.problem = RefusalOf(loaded);
  // A refusal returns before state_ or canRun_ is touched, so every assignment to them has to stay
  // below this return.
  if (result.problem != FileProblem::None) {
    result.kind = OpenResult::Kind::Refused;
    result.detail = loaded.error;
    return result;
  }
  result.kind = OpenResult::Kind::Single;
  // The marker and the size are read while loaded still owns the text, before it is moved into
  // state_.
  result.notWord = !HasWordMarker(loaded.text);
  result.size = static_cast<std::int64_t>(loaded.text.size());
  state_.currentDocument = std::move(loaded.text);
  state_.singleDocumentMode = true;
  state_.optimizedDocument = false;
  state_.sourceFolder = result.file.parent_path();
  state_.fileList.clear();
  state_.counters = {};
  canRun_ = true;
  return result;
}

// Keeps bare file names and one folder, taken from the first path: /a/x.htm and /a/y.htm become
// folder /a with names x.htm and y.htm, so paths from different folders would lose theirs. The
// text of an earlier document stays in currentDocument; clearing optimizedDocument keeps Save from
// writing it.
void Documents::List(const std::vector<fs::path>& paths) {
  state_.singleDocumentMode = false;
  state_.optimizedDocument = false;
  state_.sourceFolder = paths.empty() ? fs::path() : paths.front().parent_path();
  state_.fileList.clear();
  for (const fs::path& path : paths) state_.fileList.push_back(path.filename());
  state_.counters = {};
  canRun_ = true;
}

// Expects CanRun() to hold and does not check it. The mode flag set by OpenLoaded or List picks
// the path.
RunResult Documents::Run(const RunRequest& request) {
  state_.counters = {};
  return state_.singleDocumentMode ? RunSingle(request) : RunBatch(request);
}

RunResult Documents::RunSingle(const RunRequest& request) {
  // The document is optimized in place, so it runs once; OpenLoaded or List allows the next run.
  canRun_ = false;
  OptimizeContext context;
  context.mode = request.mode;
  context.progress = request.progress;
  context.counters.sizeBefore = static_cast<std::int64_t>(state_.currentDocument.size());
  const bool noBody = OptimizeDocument(state_.currentDocument, "", context) == OptimizeStatus::NoBodyStartTag;
  context.counters.sizeAfter = static_cast<std::int64_t>(state_.currentDocument.size());
  if (request.progress) request.progress(0);
  state_.counters = context.counters;
  state_.singleDocumentMode = false;
  // Without a body start tag, or with an empty result, CanSave() stays false and Save answers
  // NothingOptimized.
  state_.optimizedDocument = !noBody && !state_.currentDocument.empty();
  RunResult run;
  run.kind = RunResult::Kind::Single;
  run.totals = context.counters;
  FileResult file;
  file.counters = context.counters;
  if (noBody) file.problem = FileProblem::NoBody;
  run.files.push_back(std::move(file));
  return run;
}

SaveResult Documents::Save(const fs::path& target, bool utf8) {
  SaveResult refused;
  refused.target = target;
  // Nothing optimized, nothing to save: an empty text never goes over a file the user picked.
  if (!CanSave() || state_.currentDocument.empty()) {
    refused.problem = FileProblem::NothingOptimized;
    return refused;
  }
  if (!utf8) return SaveWithPictures(state_.currentDocument, target, state_.sourceFolder);
  // Transcoded first, so that the references to the pictures are spelled in UTF-8 too.
  std::optional<Utf8Document> converted = AsUtf8Document(state_.currentDocument);
  // The current document is still unchanged here, so it can yet be saved in its own charset.
  if (!converted) {
    refused.problem = FileProblem::UnknownCharset;
    refused.detail = OptimizedDocumentCharset(state_.currentDocument);
    return refused;
  }
  state_.currentDocument = std::move(converted->text);
  SaveResult saved = SaveWithPictures(state_.currentDocument, target, state_.sourceFolder);
  // SaveWithPictures knows nothing of the conversion and leaves this count at 0, so it is filled
  // in afterwards.
  saved.replaced = converted->replaced;
  return saved;
}

}  // namespace velldoc
