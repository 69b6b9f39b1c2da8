#include "GuiApp.h"

#include "ErrorDisplay.h"
#include "SystemColors.h"
#include "UfrmMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QSurfaceFormat>

namespace {

// The OpenGL context the viewer draws with: the compatibility profile (no version, which
// would turn into a core context), a depth buffer.
void SetDefaultSurfaceFormat() {
    QSurfaceFormat Format;
    Format.setRenderableType(QSurfaceFormat::OpenGL);
    Format.setProfile(QSurfaceFormat::CompatibilityProfile);
    Format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(Format);
}

// The options file beside the executable, named after it.
QString DefaultIniFile() {
    const QFileInfo Exe(QCoreApplication::applicationFilePath());
    return Exe.dir().filePath(Exe.completeBaseName() + QStringLiteral(".ini"));
}

} // namespace

int RunGui(int& argc, char** argv, const std::string& IniFile, const std::string& Program) {
    SetDefaultSurfaceFormat();
    TVoxtrelApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Voxtrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Voxtrel"));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    // System colours in the options are drawn in the colours of the running desktop.
    InstallPaletteColorResolver();
    const QString Ini =
        IniFile.empty() ? DefaultIniFile() : QFile::decodeName(QByteArray::fromStdString(IniFile));
    TfrmMain Window(Ini, QFile::decodeName(QByteArray::fromStdString(Program)));
    Window.show();
    return QApplication::exec();
}
