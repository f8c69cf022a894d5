// The system's dialogs.
#include "dialogs.hpp"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace velldoc::shell {

namespace {

const QString kFilter = QString::fromUtf8("Файл WordHTML (*.htm *.html)");

}  // namespace

QStringList SystemDialogs::OpenFiles(QWidget* parent) {
  return QFileDialog::getOpenFileNames(parent, QString(), QString(), kFilter, nullptr,
                                       QFileDialog::Options());
}

std::optional<QString> SystemDialogs::SaveFile(QWidget* parent) {
  // No extension is added to what the user types; the replace question is the dialog's own.
  const QString chosen = QFileDialog::getSaveFileName(parent, QString(), QString(), kFilter);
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
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void SystemDialogs::RunModal(QDialog& dialog) { dialog.exec(); }

}  // namespace velldoc::shell
