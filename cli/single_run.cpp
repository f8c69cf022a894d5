// velldoc-cli on one document: opened, optimized and saved as the window's commands do.
#include "single_run.hpp"

#include <filesystem>

#include "cli_report.hpp"
#include "document_checks.hpp"
#include "document_commands.hpp"
#include "document_file.hpp"
#include "file_io.hpp"
#include "labels.hpp"
#include "terminal_window.hpp"
#include "ui_texts.hpp"

namespace velldoc::cli {

namespace {

namespace fs = std::filesystem;

constexpr InterfaceLanguage kLanguage = InterfaceLanguage::English;

std::string Message(UiText entry) { return OneLine(Text(kLanguage, entry)); }

// A UTF-16 file would read as a short text of no use; it is refused as what it is. Its byte-order mark
// comes through the line rule unchanged, so the first two bytes of the file tell.
bool IsUtf16File(const fs::path& path) {
  const platform::FileRead start = platform::ReadFileStart(path, 2);
  return start.ok && IsUtf16(start.bytes);
}

// Opens and optimizes report.file; an empty report.error means the document is ready to be written.
void OpenAndOptimize(DocumentCommands& commands, ApplicationState& state, FileReport& report) {
  const OpenOutcome opened = commands.OpenDocuments();
  if (opened.kind != OpenOutcome::Kind::Single) {
    report.error = !opened.loadError.empty() ? opened.loadError : Message(UiText::NotHtmlMessage);
    return;
  }
  if (opened.notWord) report.warnings.push_back(Message(UiText::NotWordMessage));
  const RunOutcome run = commands.RunOptimization();
  report.counters = state.counters;
  if (run.noBody) report.error = Message(UiText::NoBodyMessage);
}

void WriteResult(DocumentCommands& commands, ApplicationState& state, const CliOptions& options, std::ostream& out,
                 FileReport& report) {
  if (options.toStdout) {
    // The rule gives the same text when applied again, so the document may take it in place.
    ApplyLineRuleInPlace(state.currentDocument);
    out << state.currentDocument;
    out.flush();
    if (!out) report.error = "cannot write the result to standard output";
    return;
  }
  if (options.noPictures) {
    const platform::FileResult written = StoreDocumentFile(state.currentDocument, PathFromUtf8(options.output));
    if (!written.ok) report.error = written.error;
    return;
  }
  const std::optional<SaveOutcome> saved = commands.SaveDocument();
  if (!saved->written) report.error = saved->error;
  for (const std::string& problem : saved->problems) report.warnings.push_back(problem);
}

void Report(const FileReport& report, const CliOptions& options, std::ostream& out, std::ostream& err) {
  for (const std::string& warning : report.warnings) {
    err << "velldoc-cli: warning: " << report.file << ": " << warning << "\n";
  }
  if (!report.error.empty()) err << "velldoc-cli: " << report.file << ": " << report.error << "\n";
  std::ostream& counts = options.toStdout ? err : out;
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
  const fs::path input = PathFromUtf8(report.file);
  ApplicationState state;
  TerminalWindow window(options.mode, BatchSavePolicy::ReplaceOldFile, err, false);
  window.OfferFiles({input});
  if (!options.output.empty()) window.OfferSaveTarget(PathFromUtf8(options.output));
  DocumentCommands commands(state, window);
  if (IsUtf16File(input)) {
    report.error = "the document is in UTF-16 (Unicode), which Velldoc cannot read; save it from Word as a web "
                   "page in a single-byte encoding or in UTF-8";
  } else {
    OpenAndOptimize(commands, state, report);
  }
  if (report.error.empty()) WriteResult(commands, state, options, out, report);
  Report(report, options, out, err);
  return report.error.empty() ? 0 : 1;
}

}  // namespace velldoc::cli
