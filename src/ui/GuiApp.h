#pragma once
#include <string>

// The application's names, its window icon, the desktop entry it belongs to (its id, so the
// desktop links the window with the menu entry), and Qt's own Russian texts for the standard
// dialogs and buttons. Needs the QApplication.
void SetUpApplication();

// Loads Qt's Russian translation (qtbase_ru.qm, Debian package qt6-translations-l10n) from
// Qt's translations folder whatever the system's language; false when it is missing.
bool InstallQtRussianTranslation();

// Starts the window system, shows the main window and runs the event loop until it closes.
// IniFile is the value of --ini (empty: the options file is looked for, see
// OptionsLocation.h); Program, when not empty, is loaded at the first activation.
int RunGui(int& argc, char** argv, const std::string& IniFile, const std::string& Program);
