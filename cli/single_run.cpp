// velldoc-cli on one document: opened and checked, optimized, and saved with its pictures.
#include "single_run.hpp"

#include <filesystem>

#include "cli_report.hpp"
#include "document_file.hpp"
#include "documents.hpp"
#include "file_io.hpp"
#include "path_text.hpp"
#include "result_texts.hpp"
#include "optimizer.hpp"
#include "terminal.hpp"
#include "ui_texts.hpp"
#include "utf8_output.hpp"

namespace velldoc::cli {

namespace {

namespace fs = std::filesystem;

// Takes one document from a file or standard input through opening, optimizing and writing, then
// reports on it. One FileReport passes through the steps: while its error is empty the next step
// runs, and a step that sets it stops the rest and makes the exit status 1. The text itself stays
// in the state of Documents between the steps, where the write finds what the run left.
constexpr InterfaceLanguage kLanguage = InterfaceLanguage::English;

std::string Message(UiText entry) { return OneLine(Text(kLanguage, entry)); }

// Opens the document of report.file, or of standard input for "-".
OpenResult OpenInput(Documents& documents, FileReport& report) {
  if (report.file != "-") {
    const fs::path input = PathFromUtf8(report.file);
    report.sourceBytes = FileSize(input);
    return documents.Open({input});
  }
  platform::StandardInput input = platform::ReadStandardInput();
  if (!input.ok) {
    OpenResult failed;
    failed.kind = OpenResult::Kind::Refused;
    failed.problem = FileProblem::Unreadable;
    failed.detail = input.error;
    return failed;
  }
  // Standard input has no size on disk, so the bytes read are counted instead, and before the move
  // below gives them away.
  report.sourceBytes = static_cast<std::int64_t>(input.bytes.size());
  return documents.OpenText(std::move(input.bytes));
}

// Opens and optimizes report.file; an empty report.error means the document is ready to be written.
void OpenAndOptimize(Documents& documents, const CliOptions& options, FileReport& report) {
  const OpenResult opened = OpenInput(documents, report);
  // One path or one text should open as a single document; whatever else comes back is a refusal,
  // worded from its problem and detail.
  if (opened.kind != OpenResult::Kind::Single) {
    report.error = ProblemText(kLanguage, opened.problem, opened.detail);
    return;
  }
  if (opened.notWord) report.warnings.push_back(Message(UiText::NotWordMessage));
  RunRequest request;
  request.mode = options.mode;
  const RunResult run = documents.Run(request);
  // Copied before the body check, so that the JSON line of a refused document still carries the
  // run's counts.
  report.counters = run.totals;
  if (run.files.front().problem == FileProblem::NoBody) report.error = Message(UiText::NoBodyMessage);
}

// The text in UTF-8 when it is asked for; false, with the error, when its charset cannot be converted.
bool ToUtf8(std::string& text, FileReport& report) {
  std::optional<Utf8Document> converted = AsUtf8Document(text);
  if (!converted) {
    report.error = ProblemText(kLanguage, FileProblem::UnknownCharset, OptimizedDocumentCharset(text));
    return false;
  }
  text = std::move(converted->text);
  report.replaced = converted->replaced;
  return true;
}

// The text is a reference into the shared state, so the conversion and the line rule below change
// the document itself, not a copy.
void WriteResult(Documents& documents, const CliOptions& options, std::ostream& out, FileReport& report) {
  std::string& text = documents.State().currentDocument;
  // Converted here only on the two routes that write the text directly; Save is handed the utf8
  // option instead, and converting before it as well would apply the conversion twice.
  if ((options.toStdout || options.noPictures) && options.utf8 && !ToUtf8(text, report)) return;
  if (options.toStdout) {
    // The rule gives the same text when applied again, so the document may take it in place.
    ApplyLineRuleInPlace(text);
    out << text;
    // Flushed before the stream is tested, since a write still sitting in the buffer has not had
    // the chance to fail.
    out.flush();
    if (!out) report.error = "cannot write the result to standard output";
    report.bytesWritten = static_cast<std::int64_t>(text.size());
    return;
  }
  const fs::path target = PathFromUtf8(options.output);
  if (fs::is_directory(target)) {
    report.error = "cannot write " + options.output + ": it is a folder; give the file to write";
    return;
  }
  if (options.noPictures) {
    const platform::FileResult written = StoreDocumentFile(text, target);
    if (!written.ok) report.error = written.error;
  } else {
    const SaveResult saved = documents.Save(target, options.utf8);
    report.replaced = saved.replaced;
    if (!saved.written) report.error = ProblemText(kLanguage, saved.problem, saved.detail);
    for (std::string& line : PictureProblemLines(kLanguage, saved.pictures)) report.warnings.push_back(std::move(line));
  }
  // Asked of the disk only after a successful write; otherwise the count stays -1, for unknown.
  if (report.error.empty()) report.bytesWritten = FileSize(target);
}

// Works on its own copy of the report, so the warning added here does not reach the caller's,
// which is read again for the exit status.
void Report(FileReport report, const CliOptions& options, std::ostream& out, std::ostream& err) {
  if (report.replaced > 0) report.warnings.push_back(ReplacedWarning(report.replaced));
  for (const std::string& warning : report.warnings) {
    err << "velldoc-cli: warning: " << report.file << ": " << warning << "\n";
  }
  if (!report.error.empty()) err << "velldoc-cli: " << report.file << ": " << report.error << "\n";
  // With the document going to standard output, the counts move to the error stream, so that a
  // pipe receives the document's bytes and nothing else.
  std::ostream& counts = options.toStdout ? err : out;
  // The JSON line is printed for a failed document too, with its error inside; the line for a
  // person appears only on success.
  if (options.json) {
    counts << JsonLine(report) << "\n";
  } else if (report.error.empty()) {
    counts << HumanLine(report) << "\n";
  }
}

}  // namespace

int RunSingleDocument(const CliOptions& options, std::ostream& out, std::ostream& err) {
  FileReport report;
  report.file = options.files.front();
  Documents documents;
  OpenAndOptimize(documents, options, report);
  if (report.error.empty()) WriteResult(documents, options, out, report);
  Report(report, options, out, err);
  return report.error.empty() ? 0 : 1;
}

}  // namespace velldoc::cli
