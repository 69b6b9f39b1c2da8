// voxtrel: the window, or a command that needs no window system (see CommandLine.h).
#include "CommandLine.h"
#include "PictureExport.h"

#if VOXTREL_HAVE_WINDOW
#include "GuiApp.h"
#else
#include <iostream>
#endif

int main(int argc, char** argv) {
    std::vector<TExportFormat> Formats = StandardExportFormats();
    Formats.push_back(PictureExportFormat()); // .bmp: drawn with OpenGL, needs a display
    return CommandLineMain(argc, argv, Formats, [&](const TCommandLine& C) {
#if VOXTREL_HAVE_WINDOW
        return RunGui(argc, argv, C.IniFile, C.Input);
#else
        (void)C;
        std::cerr << "voxtrel: this build has no window; use --export or --info\n";
        return 1;
#endif
    });
}
