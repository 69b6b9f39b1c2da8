#pragma once
// Small helpers of the windows: a file name as the system spells it, the busy cursor and the
// decimal separator of the numbers shown.
#include <QString>

#include <string>

// FileName in the system's encoding of file names, for the core's file functions.
std::string LocalPath(const QString& FileName);

// Shows the wait cursor for as long as it lives.
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// The decimal separator of the numbers the windows show: that of the default QLocale, "." when
// it is not a single-byte character. There are two sources of the separator on purpose: the
// core (files, the command line) has no Qt and takes it from the environment
// (LocaleDecimalSeparator), while the windows follow QLocale like Qt's own widgets do, so that
// a locale the application sets (QLocale::setDefault) reaches every number on the screen. Both
// come from the same environment unless the application sets another locale.
char GuiDecimalSeparator();
