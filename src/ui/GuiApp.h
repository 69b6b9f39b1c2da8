#pragma once
#include <string>

struct TOptionsLocation;

// The application's names, its window icon, the desktop entry it belongs to (its id, so the
// desktop links the window with the menu entry), and the texts of Language ("ru", the
// program's own, or "en"; see Language.h): the program's, and Qt's own for the standard
// dialogs and buttons (qtbase_<language>.qm, Debian package qt6-translations-l10n, whatever
// the system's language). Needs the QApplication.
void SetUpApplication(const std::string& Language = "ru");

// The language of the interface in the options at Where ("ru" or "en"), read without writing.
std::string LanguageOf(const TOptionsLocation& Where);

// Starts the window system, shows the main window and runs the event loop until it closes.
// IniFile is the value of --ini (empty: the options file is looked for, see
// OptionsLocation.h); Program, when not empty, is loaded at the first activation.
int RunGui(int& argc, char** argv, const std::string& IniFile, const std::string& Program);
