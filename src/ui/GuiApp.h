#pragma once
#include <string>

// Starts the window system, shows the main window and runs the event loop until it closes.
// IniFile is the options file; Program, when not empty, is loaded at the first activation.
int RunGui(int& argc, char** argv, const std::string& IniFile, const std::string& Program);
