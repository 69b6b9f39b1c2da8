#pragma once
// The user manual: "help.pdf" beside the executable, opened with the desktop's default viewer.
#include <QString>

// The manual's path: the executable's folder followed by "help.pdf".
QString HelpFileName();

// Opens FileName with the desktop's default viewer. A missing file, or a desktop that cannot
// open it, raises std::runtime_error with a message that names the file.
void OpenHelpDocument(const QString& FileName);
