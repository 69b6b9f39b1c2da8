// Help, the About box and the recent-files list of the main window.
#include "UfrmMain.h"

#include "HelpContents.h"
#include "UfrmAbout.h"
#include "VoxtrelOptions.h"
#include "moxMruHandler.h"

#include <QFile>

void TfrmMain::ShowHelpContents() {
    OpenHelpDocument(HelpFileName());
}

void TfrmMain::ShowAboutBox() {
    ::ShowAboutBox(this);
}

// At start-up: the recent files follow the exit item of the File menu and fill the drop-down
// menu of the open button; naming the options file loads the list.
void TfrmMain::SetUpMruHandler() {
    MruHandler = new TmoxMruHandler(this);
    MruHandler->setObjectName(QStringLiteral("MruHandler"));
    MruHandler->SetMenuItem(miFileExit);
    MruHandler->SetDropdownMenu(mnuDrop);
    MruHandler->SetCount(9);
    MruHandler->SetPathView(TmoxPathView::pvShort);
    MruHandler->SetIniSection(QStringLiteral("MRU"));
    MruHandler->SetOnClick([this](TmoxMruHandler*, const QString& AFileName) {
        Guarded([this, AFileName] { MruHandlerClick(AFileName); });
    });
    MruHandler->SetIniFileName(QFile::decodeName(ViewerOptions->FileName().c_str()));
}

void TfrmMain::AddToRecentFiles(const QString& FileName) {
    MruHandler->Add(FileName);
}

// Rewrites section "MRU"; a file that cannot be written raises EFileError naming it.
void TfrmMain::SaveMruHandler() {
    MruHandler->SaveMru();
}
