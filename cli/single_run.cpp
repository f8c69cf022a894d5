// velldoc-cli on one document.
#include "single_run.hpp"

#include <filesystem>

#include "cli_report.hpp"
#include "document_checks.hpp"
#include "document_file.hpp"
#include "optimize_document.hpp"
#include "ui_texts.hpp"

namespace velldoc::cli {

namespace {

constexpr InterfaceLanguage kLanguage = InterfaceLanguage::English;

std::string Message(UiText entry) { return OneLine(Text(kLanguage, entry)); }

// Why a loaded document is refused before it is optimized, or the empty text.
std::string RefusalOf(std::string_view text) {
  if (IsUtf16(text)) {
    return "the document is in UTF-16 (Unicode), which Velldoc cannot read; save it from Word as a web page "
           "in a single-byte encoding or in UTF-8";
  }
  if (!HasClosingHtmlTag(text)) return Message(UiText::NotHtmlMessage);
  return {};
}

// Optimizes report's document in text; an empty report.error means it went through.
void Optimize(std::string& text, const CliOptions& options, FileReport& report) {
  OptimizeContext context;
  context.mode = options.mode;
  context.noBodyMessage = std::string(Text(kLanguage, UiText::NoBodyMessage));
  bool noBody = false;
  context.showMessage = [&noBody](std::string_view) { noBody = true; };
  context.counters.sizeBefore = static_cast<std::int64_t>(text.size());
  OptimizeDocument(text, "", context);
  context.counters.sizeAfter = static_cast<std::int64_t>(text.size());
  report.counters = context.counters;
  if (noBody) report.error = Message(UiText::NoBodyMessage);
}

void Report(const FileReport& report, const CliOptions& options, std::ostream& out, std::ostream& err) {
  for (const std::string& warning : report.warnings) err << "velldoc-cli: warning: " << report.file << ": " << warning << "\n";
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
  LoadedDocument document = LoadDocumentFile(std::filesystem::path(report.file));
  if (!document.ok) {
    report.error = document.error;
  } else {
    report.error = RefusalOf(document.text);
  }
  if (report.error.empty()) {
    if (!HasWordMarker(document.text)) report.warnings.push_back(Message(UiText::NotWordMessage));
    Optimize(document.text, options, report);
  }
  if (report.error.empty()) {
    if (options.toStdout) {
      out << ApplyLineRule(document.text);
      out.flush();
      if (!out) report.error = "cannot write the result to standard output";
    } else {
      const platform::FileResult written = StoreDocumentFile(document.text, std::filesystem::path(options.output));
      if (!written.ok) report.error = written.error;
    }
  }
  Report(report, options, out, err);
  return report.error.empty() ? 0 : 1;
}

}  // namespace velldoc::cli
