// The document window of the command line: the files and targets come from the arguments, messages and
// progress go to standard error.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "document_window.hpp"

namespace velldoc::cli {

// Lets commands written for a document window run without one. Their questions are answered with
// values handed over beforehand, and the display calls are dropped, except that messages and
// finished batch files are kept for the caller to read. Files and a save target therefore have to
// be offered before the command that asks for them runs.
class TerminalWindow : public DocumentWindow {
 public:
  TerminalWindow(FormattingMode mode, BatchSavePolicy policy, std::ostream& err, bool showProgress)
      : mode_(mode), policy_(policy), err_(err), showProgress_(showProgress) {}

  void OfferFiles(std::vector<std::filesystem::path> files) { files_ = std::move(files); }
  void OfferSaveTarget(std::filesystem::path target) { saveTarget_ = std::move(target); }
  // Every message the commands showed, in order.
  const std::vector<std::string>& Messages() const { return messages_; }
  const std::vector<BatchFileOutcome>& Done() const { return done_; }

  void SetText(Control, std::string_view) override {}
  void SetVisible(Control, bool) override {}
  void SetEnabled(Control, bool) override {}
  void SetPreview(std::string_view) override {}
  void SetProgress(int) override {}
  void SetFileList(const std::vector<std::filesystem::path>&) override {}
  std::vector<std::filesystem::path> ChooseFilesToOpen() override { return files_; }
  // With no target offered this is empty, which SaveDocument takes as a cancelled dialog: it
  // returns without saving.
  std::optional<std::filesystem::path> ChooseFileToSave() override { return saveTarget_; }
  // Stores a string of its own, as the view may refer to text that ends with the call.
  void ShowMessage(std::string_view text) override { messages_.emplace_back(text); }
  FormattingMode CheckedMode() const override { return mode_; }
  BatchSavePolicy CheckedPolicy() const override { return policy_; }
  InterfaceLanguage Language() const override { return InterfaceLanguage::English; }
  void BatchFileDone(const BatchFileOutcome& outcome, std::size_t done, std::size_t total) override;

 private:
  FormattingMode mode_;
  BatchSavePolicy policy_;
  // Held by reference, so the stream must outlive this window.
  std::ostream& err_;
  bool showProgress_;
  std::vector<std::filesystem::path> files_;
  std::optional<std::filesystem::path> saveTarget_;
  std::vector<std::string> messages_;
  std::vector<BatchFileOutcome> done_;
  ProcessingCounters totals_;
};

}  // namespace velldoc::cli
