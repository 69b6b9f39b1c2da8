// voxtrel: the window, or a command that needs no window system (see CommandLine.h).
#include "CommandLine.h"
#include "GuiApp.h"
#include "Language.h"
#include "PictureExport.h"

int main(int argc, char** argv) {
    std::vector<TExportFormat> Formats = StandardExportFormats();
    Formats.push_back(PictureExportFormat()); // .bmp: drawn with OpenGL, needs a display
    return CommandLineMain(
        argc, argv, Formats,
        [&](const TCommandLine& C) { return RunGui(argc, argv, C.IniFile, C.Input); }, UseLanguage);
}
