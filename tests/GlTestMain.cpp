// Entry of the tests that show the main window or its OpenGL view: the compatibility OpenGL
// profile the viewer draws with, then one QApplication for the whole run.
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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
