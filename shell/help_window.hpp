// The modal window of the Help and About texts: one text box over the whole window.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace velldoc::shell {

class HelpWindow : public QDialog {
 public:
  // text is UTF-8 with CR LF line ends.
  HelpWindow(QWidget* parent, const std::string& text);
  QPlainTextEdit* TextBox() const { return textBox_; }

 private:
  QPlainTextEdit* textBox_;
};

}  // namespace velldoc::shell
