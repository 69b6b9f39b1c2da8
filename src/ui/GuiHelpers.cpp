/*
 * Thin wrappers over Qt for a file name, the wait cursor and one separator byte.
 */
#include "GuiHelpers.h"

#include <QApplication>
#include <QFile>
#include <QLocale>

std::string LocalPath(const QString& FileName) {
    return QFile::encodeName(FileName).toStdString();
}

TBusyCursor::TBusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TBusyCursor::~TBusyCursor() {
    QApplication::restoreOverrideCursor();
}

char GuiDecimalSeparator() {
    const QString Point = QLocale().decimalPoint();
    const char C = Point.isEmpty() ? '.' : Point.at(0).toLatin1();
    // toLatin1 gives 0 for a character outside Latin-1, such as U+066B.
    return C ? C : '.';
}
