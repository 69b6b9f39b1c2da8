#include "GuiApp.h"

#include "ErrorDisplay.h"
#include "OptionsLocation.h"
#include "SystemColors.h"
#include "UfrmMain.h"

#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QSurfaceFormat>
#include <QTranslator>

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

bool InstallQtRussianTranslation() {
    auto* Translator = new QTranslator(QCoreApplication::instance());
    if (!Translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete Translator;
        return false;
    }
    return QCoreApplication::installTranslator(Translator);
}

void SetUpApplication() {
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
    // A missing translation leaves the standard dialogs in English; the window is unchanged.
    InstallQtRussianTranslation();
}

int RunGui(int& argc, char** argv, const std::string& IniFile, const std::string& Program) {
    SetDefaultSurfaceFormat();
    TVoxtrelApplication App(argc, argv);
    SetUpApplication();
    // System colours in the options are drawn in the colours of the running desktop.
    InstallPaletteColorResolver();
    TfrmMain Window(LocateOptions(IniFile, CurrentOptionsEnvironment()),
                    QFile::decodeName(QByteArray::fromStdString(Program)));
    Window.show();
    return QApplication::exec();
}
