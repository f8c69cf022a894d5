// velldoc: the desktop window.
#include <QApplication>
#include <cstdio>

#include "dialogs.hpp"
#include "main_window.hpp"
#include "program_paths.hpp"
#include "settings_location.hpp"

// Creates the application, the dialogs and the window in that order, then runs the event loop
// until the program quits.
int main(int argc, char** argv) {
  // This has to come before QApplication, which ends the process itself when no platform plugin
  // can start.
  if (!velldoc::platform::HasDisplay()) {
    std::fputs("velldoc: there is no display to show the window on; velldoc-cli optimizes documents without one\n", stderr);
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velldoc"));
  // Declared before window and so destroyed after it.
  velldoc::shell::SystemDialogs dialogs;
  const std::filesystem::path userFolder = velldoc::platform::UserConfigFolder();
  velldoc::shell::MainWindow window(velldoc::shell::SettingsPathFor(velldoc::platform::ProgramFolder(), userFolder),
                                    dialogs, userFolder / "velldoc" / "velldoc-state.ini");
  window.show();
  return QApplication::exec();
}
