// The Help and About window.
#include "help_window.hpp"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace velldoc::shell {

// Builds the whole window in its constructor: a modal dialog of fixed size, filled by one text box
// that Qt frees with its parent.
HelpWindow::HelpWindow(QWidget* parent, const std::string& text) : QDialog(parent), textBox_(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("Velldoc"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  move(193, 181);
  setFixedSize(544, 375);
  QPalette background = palette();
  background.setColor(QPalette::Window, QColor(255, 251, 240));
  setPalette(background);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(textBox_);
  // The texts arrive already broken into lines and indented with blanks; wrapping would break up
  // that layout, so a wider line scrolls sideways instead.
  textBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QString plain = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  textBox_->setPlainText(plain);
}

}  // namespace velldoc::shell
