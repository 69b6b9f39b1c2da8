#pragma once
// The main window under test: a fresh folder for its options file and programs, the window
// shown, programs written and loaded as a user loads them, the errors the central error
// display would have shown, and the frames its 3D view draws.
#include "GLSceneViewer.h"
#include "TestPrograms.h"
#include "UfrmMain.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class QAction;

// The texts handed to the error display since the test cleared the list
// (SetErrorSink(&RecordError)).
inline QStringList ErrorsShown;
inline void RecordError(const QString& Text) {
    ErrorsShown << Text;
}

// Writes Text to the file Name in Dir and returns its path.
QString WriteTestFile(const QTemporaryDir& Dir, const QString& Name, const QByteArray& Text);

class TMainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the window with its options in Ini (by default voxtrel.ini in Dir)
    // and Program given as on the command line.
    TfrmMain& Open(const QString& Program = {}, const QString& Ini = {});
    QString Write(const QString& Name, const QByteArray& Text) const {
        return WriteTestFile(Dir, Name, Text);
    }
    // Loads the program at Path and waits until the window enables its commands. (Waits poll
    // with QTest::qWaitFor and check with GoogleTest: QtTest's QTRY_ macros report a timeout to
    // no one here and only leave the function.)
    void Load(const QString& Path);

    template <class T> T* Child(const char* Name) const {
        T* C = Window->findChild<T*>(QString::fromLatin1(Name));
        EXPECT_NE(C, nullptr) << Name;
        return C;
    }
    QAction* Action(const char* Name) const;
    // The text of the label Name.
    QString Text(const char* Name) const;
    TGLSceneViewer* Viewer() const { return Window->Viewer(); }
    // The next frame the view draws.
    QImage Frame() const;

    QTemporaryDir Dir;
    std::unique_ptr<TfrmMain> Window;
};
