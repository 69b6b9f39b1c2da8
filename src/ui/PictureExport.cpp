#include "PictureExport.h"

#include "Bounds.h"
#include "Language.h"
#include "Offscreen.h"
#include "OptionStyles.h"
#include "PictureFile.h"
#include "PrintLayout.h"
#include "StandardViews.h"
#include "ToolpathBuilder.h"
#include "ViewMath.h"
#include "VoxtrelOptions.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

const char* const NoDisplayHelp =
    "a picture is drawn with OpenGL and needs a display; on a machine without one run "
    "voxtrel under a virtual X server: xvfb-run -a voxtrel --export OUT.bmp IN";

bool HasEnv(const char* Name) {
    const char* V = std::getenv(Name);
    return V && *V;
}

// Qt's own complaints while a platform is tried are not the user's business: the error
// raised afterwards says what is missing.
void QuietMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// The window system for an OpenGL context, for as long as it lives. Unless the user chose a
// platform, the display's platform is tried first and Qt's off-screen platform (which has no
// OpenGL) takes its place when the display cannot be reached, so that a missing display is
// reported instead of ending the program.
class TPictureGui {
public:
    TPictureGui() {
        const bool ChosenPlatform = HasEnv("QT_QPA_PLATFORM");
        if (!ChosenPlatform && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY"))
            throw std::runtime_error(std::string("no display (DISPLAY is not set): ") +
                                     NoDisplayHelp);
        FArgs = {"voxtrel"};
        if (!ChosenPlatform)
            FArgs.insert(FArgs.end(),
                         {"-platform",
                          HasEnv("WAYLAND_DISPLAY") ? "wayland;xcb;offscreen" : "xcb;offscreen"});
        for (std::string& A : FArgs)
            FArgv.push_back(A.data());
        FArgv.push_back(nullptr);
        FArgc = static_cast<int>(FArgs.size());
        const QtMessageHandler Previous = qInstallMessageHandler(QuietMessages);
        FApp = std::make_unique<QGuiApplication>(FArgc, FArgv.data());
        qInstallMessageHandler(Previous);
        InstallLanguageIntoApplication(); // Qt's own texts, and those of the drawing's errors
        if (!ChosenPlatform && QGuiApplication::platformName() == "offscreen")
            throw std::runtime_error(std::string("cannot connect to the display: ") +
                                     NoDisplayHelp);
    }

private:
    std::vector<std::string> FArgs;
    std::vector<char*> FArgv;
    int FArgc = 0;
    std::unique_ptr<QGuiApplication> FApp;
};

void ExportPictureFile(const TgCodeReader& Reader, const TCommandLine& C,
                       const TVoxtrelOptions& Options) {
    const TPictureGui Gui;
    QImage Picture;
    try {
        Picture = RenderProgramPicture(Reader.Points(), Options, C.ViewWidth, C.ViewHeight,
                                       ViewFromName(C.View));
    } catch (const EOffscreenError& E) {
        throw std::runtime_error(std::string(E.what()) + "; " + NoDisplayHelp);
    }
    SavePictureAsBmp(Picture, QFile::decodeName(QByteArray::fromStdString(C.Output)));
}

} // namespace

T3DView ViewFromName(std::string_view Name) {
    // By what the user sees: "top" is the view from above, "front" the one from the front.
    if (Name == "top")
        return tdFront;
    if (Name == "front")
        return tdTop;
    if (Name == "left")
        return tdLeft;
    if (Name == "right")
        return tdRight;
    if (Name == "seiso")
        return tdSEIso;
    if (Name == "neiso")
        return tdNEIso;
    if (Name == "nwiso")
        return tdNWIso;
    return tdSWIso;
}

QImage RenderProgramPicture(const TPointsStorage& Points, const TVoxtrelOptions& Options,
                            std::int32_t ViewWidth, std::int32_t ViewHeight, T3DView AView) {
    TToolpathScene Scene;
    Scene.scDCExtents->SetVisible(false); // the bounds box is off until the user ticks it
    ShowAxisArrows(*Scene.scXArrow, *Scene.scYArrow, Options.ArrowsVisible(), *Scene.scArrowSphere,
                   *Scene.scZArrow);
    if (Points.Count() > 0)
        BuildToolpath(Scene, Points, ToolpathStyleOf(Options), false, TLayerHighlight{},
                      TBuildProgress{});
    TGLSceneBuffer View(ViewWidth, ViewHeight, Scene.scCamera);
    View.SetBackgroundColor(Options.BackColor());
    TBounds Bounds;
    SetView(Scene, View, AView, Options.ArrowsSize(), Bounds);
    AddBoundsBox(*Scene.scDCExtents, Bounds, clGray, Options.BoundLinePattern());
    const TPictureSize Size = PrintPictureSize(ViewWidth, ViewHeight);
    return RenderSceneOffscreen(Scene.Objects, View,
                                {Size.Width, Size.Height, float(PrintScaleFactor)});
}

TExportFormat PictureExportFormat() {
    return {".bmp", ExportPictureFile};
}
