// The window's dialogs and message boxes behind one small interface, so that tests can script them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

namespace velldoc::shell {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The file dialog in open mode, several files at once, starting in folder; empty when cancelled.
  virtual QStringList OpenFiles(QWidget* parent, const QString& folder, const QString& filter) = 0;
  // The file dialog in save mode, starting at suggestion (a folder and a file name), which asks before
  // replacing a file; nothing when cancelled.
  virtual std::optional<QString> SaveFile(QWidget* parent, const QString& suggestion, const QString& filter) = 0;
  // The folder dialog; nothing when cancelled.
  virtual std::optional<QString> ChooseFolder(QWidget* parent) = 0;
  // A message box titled "Velldoc" with one OK button and no icon.
  virtual void Message(QWidget* parent, const QString& text) = 0;
  // A question titled "Velldoc" with Yes and No, No the default: true for Yes.
  virtual bool Confirm(QWidget* parent, const QString& question) = 0;
  // Shows a modal window until it is closed.
  virtual void RunModal(QDialog& dialog) = 0;
};

// The real dialogs of the window system.
class SystemDialogs : public Dialogs {
 public:
  QStringList OpenFiles(QWidget* parent, const QString& folder, const QString& filter) override;
  std::optional<QString> SaveFile(QWidget* parent, const QString& suggestion, const QString& filter) override;
  std::optional<QString> ChooseFolder(QWidget* parent) override;
  void Message(QWidget* parent, const QString& text) override;
  bool Confirm(QWidget* parent, const QString& question) override;
  void RunModal(QDialog& dialog) override;
};

}  // namespace velldoc::shell
