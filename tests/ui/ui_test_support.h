#pragma once
// What the tests of the main window and of the executable share: a small program to load, the
// writing of test files and the record of the errors the central error display would have shown.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A rectangle of cutting moves at Z -1 reached by a rapid move: 40 x 30 mm.
inline constexpr const char* Rectangle = "G0 X0 Y0 Z5\n"
                                         "G1 Z-1 F100\n"
                                         "G1 X40\n"
                                         "G1 Y30\n"
                                         "G1 X0\n"
                                         "G1 Y0\n"
                                         "G0 Z5\n";

// The texts handed to the error display since the test cleared the list
// (SetErrorSink(&RecordError)).
inline QStringList ErrorsShown;
inline void RecordError(const QString& Text) {
    ErrorsShown << Text;
}

// Writes Text to the file Name in Dir and returns its path.
inline QString WriteTestFile(const QTemporaryDir& Dir, const QString& Name,
                             const QByteArray& Text) {
    const QString Path = Dir.filePath(Name);
    QFile F(Path);
    EXPECT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Text);
    return Path;
}
