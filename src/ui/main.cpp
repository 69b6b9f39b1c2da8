// voxtrel: the window, or a command that needs no window system (see CommandLine.h).
#include "CommandLine.h"

#if VOXTREL_HAVE_WINDOW
#include "GuiApp.h"
#else
#include <iostream>
#endif

int main(int argc, char** argv) {
    return CommandLineMain(argc, argv, StandardExportFormats(), [&](const TCommandLine& C) {
#if VOXTREL_HAVE_WINDOW
        return RunGui(argc, argv, C.IniFile, C.Input);
#else
        (void)C;
        std::cerr << "voxtrel: this build has no window; use --export or --info\n";
        return 1;
#endif
    });
}
