#pragma once
// The user manual in the interface's language ("help.pdf" in Russian, "help_en.pdf" in
// English), opened with the desktop's default viewer.
#include <QString>

// The manual's file name in the language of the interface (see Language.h).
QString HelpDocumentName();

// The manual's path: HelpDocumentName() beside the executable (a portable copy) when it is there,
// else in the installed program's data folder (share/voxtrel) when it is there, else the
// one beside the executable (which the error then names).
QString HelpFileName(const QString& ExecutableFolder);
// The same for the running executable.
QString HelpFileName();

// Opens FileName with the desktop's default viewer. A missing file, or a desktop that cannot
// open it, raises std::runtime_error with a message that names the file.
void OpenHelpDocument(const QString& FileName);
