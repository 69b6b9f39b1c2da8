/*
 * Drives one real main window through a test. SetUp redirects errors into the shared list
 * ErrorsShown, Open builds and shows the window, and Load, Action, Text and Frame then work on it.
 * Open must therefore come before all of these, since they use Window unchecked.
 */
#include "WindowFixture.h"

#include "ErrorDisplay.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

QString WriteTestFile(const QTemporaryDir& Dir, const QString& Name, const QByteArray& Text) {
    const QString Path = Dir.filePath(Name);
    QFile F(Path);
    EXPECT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Text);
    return Path;
}

void TMainWindowFixture::SetUp() {
    ASSERT_TRUE(Dir.isValid());
    // The list is global, so texts from an earlier test would otherwise remain.
    ErrorsShown.clear();
    SetErrorSink(&RecordError);
}

void TMainWindowFixture::TearDown() {
    // The window goes first, so that errors raised while it closes still reach RecordError.
    Window.reset();
    SetErrorSink(nullptr);
}

TfrmMain& TMainWindowFixture::Open(const QString& Program, const QString& Ini) {
    Window.reset(); // one window at a time: it owns the options everything reads
    Window = std::make_unique<TfrmMain>(Ini.isEmpty() ? Dir.filePath("voxtrel.ini") : Ini, Program);
    Window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    QApplication::processEvents();
    return *Window;
}

void TMainWindowFixture::Load(const QString& Path) {
    EXPECT_TRUE(Window->LoadFile(Path));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Window->ControlsEnabled(); })); // the next idle refresh
}

QAction* TMainWindowFixture::Action(const char* Name) const {
    return Child<QAction>(Name);
}

QString TMainWindowFixture::Text(const char* Name) const {
    const QLabel* L = Child<QLabel>(Name);
    return L ? L->text() : QStringLiteral("<missing>");
}

QImage TMainWindowFixture::Frame() const {
    // The spy is connected before the update is requested, so the swap cannot be missed.
    QSignalSpy Swapped(Viewer(), &QOpenGLWidget::frameSwapped);
    Viewer()->update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Swapped.count() > 0; }));
    return Viewer()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}
