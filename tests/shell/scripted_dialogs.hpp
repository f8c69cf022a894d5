// Dialogs for tests: answers come from a script, messages and modal windows are recorded.
#pragma once

#include <QDialog>
#include <QPlainTextEdit>
#include <deque>
#include <functional>

#include "dialogs.hpp"

namespace velldoc::shell {

class ScriptedDialogs : public Dialogs {
 public:
  std::deque<QStringList> openAnswers;
  std::deque<QString> saveAnswers;    // an empty answer cancels
  std::deque<QString> folderAnswers;  // an empty answer cancels
  QStringList messages;
  QStringList questions;
  std::deque<bool> confirmAnswers;  // with none left, the answer is Yes
  std::function<void(QDialog&)> onModal;

  QString openFolder;      // where the last open dialog started
  QString saveSuggestion;  // what the last save dialog suggested
  QString filter;          // the last file dialog's filter

  QStringList OpenFiles(QWidget*, const QString& folder, const QString& shown) override {
    openFolder = folder;
    filter = shown;
    return Take(openAnswers, QStringList());
  }
  std::optional<QString> SaveFile(QWidget*, const QString& suggestion, const QString& shown) override {
    saveSuggestion = suggestion;
    filter = shown;
    return Chosen(Take(saveAnswers, QString()));
  }
  std::optional<QString> ChooseFolder(QWidget*) override { return Chosen(Take(folderAnswers, QString())); }
  void Message(QWidget*, const QString& text) override { messages << text; }
  bool Confirm(QWidget*, const QString& question) override {
    questions << question;
    return Take(confirmAnswers, true);
  }
  void RunModal(QDialog& dialog) override {
    dialog.show();
    if (onModal) onModal(dialog);
    dialog.close();
  }

 private:
  static std::optional<QString> Chosen(const QString& answer) {
    if (answer.isEmpty()) return std::nullopt;
    return answer;
  }
  template <typename T>
  static T Take(std::deque<T>& answers, T none) {
    if (answers.empty()) return none;
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace velldoc::shell
