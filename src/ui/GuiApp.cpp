#include "GuiApp.h"

#include "ErrorDisplay.h"
#include "HeapPolicy.h"
#include "Language.h"
#include "OptionsLocation.h"
#include "SystemColors.h"
#include "UfrmMain.h"
#include "VoxtrelOptions.h"

#include <QFile>
#include <QIcon>
#include <QSurfaceFormat>

#include <clocale>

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

} // namespace

void SetUpApplication(const std::string& Language) {
    // QApplication takes the user's locale into the C library. The program writes and reads
    // its numbers with the separators it chooses itself; the C library's conversions must
    // keep the point, as they do in the command-line runs.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Voxtrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Voxtrel"));
    QGuiApplication::setDesktopFileName(QStringLiteral(VOXTREL_APP_ID));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral(VOXTREL_APP_ID), QIcon(QStringLiteral(":/icons/" VOXTREL_APP_ID ".svg"))));
    // A missing translation of Qt leaves the standard dialogs in English.
    UseLanguage(Language);
}

std::string LanguageOf(const TOptionsLocation& Where) {
    TVoxtrelOptions Options;
    LoadLayeredOptions(Options, Where);
    return Options.Language();
}

int RunGui(int& argc, char** argv, const std::string& IniFile, const std::string& Program) {
    HeapPolicy::KeepFreedMemoryForReuse();
    SetDefaultSurfaceFormat();
    TVoxtrelApplication App(argc, argv);
    const TOptionsLocation Where = LocateOptions(IniFile, CurrentOptionsEnvironment());
    SetUpApplication(LanguageOf(Where));
    // System colours in the options are drawn in the colours of the running desktop.
    InstallPaletteColorResolver();
    TfrmMain Window(Where, QFile::decodeName(QByteArray::fromStdString(Program)));
    Window.show();
    return QApplication::exec();
}
