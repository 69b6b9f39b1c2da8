#pragma once
// The user manual "help.pdf", opened with the desktop's default viewer.
#include <QString>

// The manual's path: "help.pdf" beside the executable (a portable copy) when it is there,
// else in the installed program's data folder (share/voxtrel) when it is there, else the
// one beside the executable (which the error then names).
QString HelpFileName(const QString& ExecutableFolder);
// The same for the running executable.
QString HelpFileName();

// Opens FileName with the desktop's default viewer. A missing file, or a desktop that cannot
// open it, raises std::runtime_error with a message that names the file.
void OpenHelpDocument(const QString& FileName);
