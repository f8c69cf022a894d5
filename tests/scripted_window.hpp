// A document window for tests: it records what the commands show and answers the dialogs from a script.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "document_window.hpp"

namespace velldoc {

// Stands in for the real window by keeping what the commands send it. Texts, visibility, enabled
// states, preview and file list hold just the latest value, while progress and messages grow, so a
// test can check both the end state and the order of events. Dialog answers are queued before a
// command runs and used up front first. An empty queue answers with an empty list or nullopt
// instead of failing, so a test that scripts nothing still gets a reply.
class ScriptedWindow : public DocumentWindow {
 public:
  std::map<Control, std::string> texts;
  std::map<Control, bool> visible;
  std::map<Control, bool> enabled;
  std::string preview;
  std::vector<int> progress;
  std::vector<std::filesystem::path> fileList;
  std::vector<std::string> messages;
  std::deque<std::vector<std::filesystem::path>> openAnswers;
  std::deque<std::optional<std::filesystem::path>> saveAnswers;
  // The choices the commands read back through CheckedMode, CheckedPolicy and Language. No setter
  // here changes them, so a test assigns them itself before it runs a command.
  FormattingMode mode = FormattingMode::ApproximateCorrespondence;
  BatchSavePolicy policy = BatchSavePolicy::ReplaceOldFile;
  InterfaceLanguage language = InterfaceLanguage::English;
  // The labels after each batch file, as the user saw them then.
  std::vector<std::map<Control, std::string>> textsAfterFile;

  void SetText(Control control, std::string_view text) override { texts[control] = std::string(text); }
  void SetVisible(Control control, bool shown) override { visible[control] = shown; }
  void SetEnabled(Control control, bool on) override { enabled[control] = on; }
  void SetPreview(std::string_view text) override { preview = std::string(text); }
  void SetProgress(int position) override { progress.push_back(position); }
  void SetFileList(const std::vector<std::filesystem::path>& names) override { fileList = names; }
  std::vector<std::filesystem::path> ChooseFilesToOpen() override {
    if (openAnswers.empty()) return {};
    // Copied before the pop, because pop_front destroys the element that front refers to.
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
  }
  std::optional<std::filesystem::path> ChooseFileToSave() override {
    if (saveAnswers.empty()) return std::nullopt;
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
  }
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  FormattingMode CheckedMode() const override { return mode; }
  BatchSavePolicy CheckedPolicy() const override { return policy; }
  InterfaceLanguage Language() const override { return language; }
  // Copies the whole map, so a later SetText leaves earlier snapshots as they were. The outcome
  // and both counts are ignored.
  void BatchFileDone(const BatchFileOutcome&, std::size_t, std::size_t) override { textsAfterFile.push_back(texts); }
};

}  // namespace velldoc
