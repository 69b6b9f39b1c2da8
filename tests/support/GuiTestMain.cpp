// Entry of the tests of widgets and of the main window: the compatibility OpenGL profile the
// viewer draws with and the application's names, then one QApplication for the whole run.
#include <QApplication>
#include <QSurfaceFormat>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QSurfaceFormat Format;
    Format.setRenderableType(QSurfaceFormat::OpenGL);
    Format.setProfile(QSurfaceFormat::CompatibilityProfile);
    Format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(Format);
    QApplication App(argc, argv);
    QApplication::setApplicationName("Voxtrel");
    QApplication::setApplicationDisplayName("Voxtrel");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
