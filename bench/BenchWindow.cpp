/*
 * Runs a benchmark against a real main window and lets it wait for drawn frames through the
 * viewer's frameSwapped signal. RunInMainWindow sets the heap policy and the surface format before
 * the application exists, then calls Run once for each program size. The waits give up after ten
 * minutes and return false.
 */
#include "BenchWindow.h"

#include "GLSceneViewer.h"
#include "HeapPolicy.h"
#include "UfrmMain.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

bool NextFrame(TGLSceneViewer* Viewer) {
    QSignalSpy Swapped(Viewer, &QOpenGLWidget::frameSwapped);
    Viewer->update();
    return Swapped.wait(600000);
}

bool WholePicture(TGLSceneViewer* Viewer) {
    // A picture that is already complete returns at once, without waiting for a swap.
    while (!Viewer->Renderer().PictureComplete()) {
        QSignalSpy Swapped(Viewer, &QOpenGLWidget::frameSwapped);
        if (!Swapped.wait(600000))
            return false;
    }
    return true;
}

bool NextWholeFrame(TGLSceneViewer* Viewer) {
    return NextFrame(Viewer) && WholePicture(Viewer);
}

int RunInMainWindow(int Argc, char** Argv, const char* Name, const TBenchArgs& Args,
                    const std::function<void(TfrmMain&, std::int64_t Lines)>& Run) {
    HeapPolicy::KeepFreedMemoryForReuse(); // as the window's process does
    UseViewSurfaceFormat();
    QApplication App(Argc, Argv);
    // Declared before the window, so that the directory outlives it and is removed only
    // afterwards.
    QTemporaryDir Ini;
    TfrmMain W(Ini.filePath(QStringLiteral("voxtrel.ini")));
    W.show();
    if (!QTest::qWaitForWindowExposed(&W)) {
        std::fprintf(stderr, "%s: the window was not shown (is there an X display?)\n", Name);
        return 1;
    }
    for (std::int64_t Lines : Args.Lines)
        Run(W, Lines);
    return 0;
}
