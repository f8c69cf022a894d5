// The system's dialogs.
#include "dialogs.hpp"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace velldoc::shell {

// Passes each request to Qt's own dialogs and blocks until the user has answered. Qt reports a
// cancelled file or folder dialog as an empty string, which becomes nullopt here, so a caller
// never gets an empty path.
QStringList SystemDialogs::OpenFiles(QWidget* parent, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileNames(parent, QString(), folder, filter);
}

std::optional<QString> SystemDialogs::SaveFile(QWidget* parent, const QString& suggestion, const QString& filter) {
  // The replace question is the dialog's own.
  const QString chosen = QFileDialog::getSaveFileName(parent, QString(), suggestion, filter);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

std::optional<QString> SystemDialogs::ChooseFolder(QWidget* parent) {
  const QString chosen = QFileDialog::getExistingDirectory(parent, QString(), QString());
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

void SystemDialogs::Message(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Velldoc"), text, QMessageBox::Ok, parent);
  box.exec();
}

bool SystemDialogs::Confirm(QWidget* parent, const QString& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Velldoc"), question, QMessageBox::Yes | QMessageBox::No,
                  parent);
  // Pressing Enter straight away must not agree to the question.
  box.setDefaultButton(QMessageBox::No);
  // Closing the box without an answer also yields false.
  return box.exec() == QMessageBox::Yes;
}

// The result code of exec is dropped; the caller still owns the dialog and can read its state
// afterwards.
void SystemDialogs::RunModal(QDialog& dialog) { dialog.exec(); }

}  // namespace velldoc::shell
