// The settings command: the options edited on a working copy, then applied to the scene on
// screen and to the machining time, and taken over by the live options.
#include "UfrmMain.h"

#include "GLLines.h"
#include "GLSceneViewer.h"
#include "SceneObject.h"
#include "ToolpathScene.h"
#include "OptionStyles.h"
#include "UfrmSettings.h"
#include "ViewMath.h"
#include "VoxtrelOptions.h"
#include "gCodeReader.h"

#include <exception>

namespace {

// Which of the options that the line objects show differ between two option objects.
struct TLineOptionChanges {
    bool CutColor, FeedColor, ShowFeed, FeedLinePattern, BoundLinePattern;
    bool Any() const {
        return CutColor || FeedColor || ShowFeed || FeedLinePattern || BoundLinePattern;
    }
};

bool SameMotion(const TMotionSettings& A, const TMotionSettings& B) {
    return A.RapidSpeed == B.RapidSpeed && A.Acceleration == B.Acceleration &&
           A.JunctionDeviation == B.JunctionDeviation;
}

TLineOptionChanges CompareLineOptions(const TVoxtrelOptions& Old, const TVoxtrelOptions& New) {
    return {Old.CutColor() != New.CutColor(), Old.FeedColor() != New.FeedColor(),
            Old.ShowFeed() != New.ShowFeed(), Old.FeedLinePattern() != New.FeedLinePattern(),
            Old.BoundLinePattern() != New.BoundLinePattern()};
}

} // namespace

void TfrmMain::ApplyOptions() {
    TVoxtrelOptions Copy(ViewerOptions->FileName());
    Copy.Assign(ViewerOptions.get());
    std::exception_ptr Failure;
    bool NewDialect = false;
    try {
        if (EditSettings(Copy, this)) {
            NewDialect = Copy.ExtendedDialect() != ViewerOptions->ExtendedDialect();
            ApplyOptionsToScene(Copy);
        }
    } catch (...) {
        Failure = std::current_exception();
    }
    // The copy goes to the file however the command ended: after OK the new options are
    // stored at once, after Cancel it holds the live values again.
    Copy.SaveOptions();
    if (Failure)
        std::rethrow_exception(Failure);
    // Another dialect draws another path: the open program is read again.
    if (NewDialect && FBusy.FileLoaded() && !FileName().isEmpty())
        LoadFile(FileName());
}

void TfrmMain::ApplyOptionsToScene(const TVoxtrelOptions& New) {
    TToolpathScene& S = *FScene;
    // Playback restyles the runs: the picture is whole again before the options touch them.
    LeavePlayback();
    const bool Recolor = New.ColorBy() != ViewerOptions->ColorBy();
    scViewer->SetBackgroundColor(New.BackColor());
    ShowAxisArrows(*S.scXArrow, *S.scYArrow, New.ArrowsVisible(), *S.scArrowSphere, *S.scZArrow);
    if (!FBusy.FileLoaded()) {
        ViewerOptions->Assign(&New);
        ShowPlaybackState();
        RepaintViewer();
        return;
    }
    if (New.ArrowsSize() != ViewerOptions->ArrowsSize())
        ResizeAxisArrows(scViewer->Buffer(), *S.scXArrow, *S.scYArrow, New.ArrowsSize(),
                         *S.scArrowSphere, *S.scZArrow);
    const TLineOptionChanges Changes = CompareLineOptions(*ViewerOptions, New);
    // The time follows the motion options at once; the arc options wait for the next load,
    // as the path does.
    const bool Retime = !SameMotion(FDocument.Reader().MotionSettings(), New.MotionSettings());
    // The visibility rule reads the live options, so they take the new values first.
    ViewerOptions->Assign(&New);
    const TToolpathStyle Style = ToolpathStyleOf(New);
    const bool Restyle = !FLayerState.ShowLayers() &&
                         (Changes.CutColor || Changes.FeedColor || Changes.FeedLinePattern);
    // With layer highlighting the runs show their layers' colours in solid lines; the new
    // look appears when highlighting is turned off.
    for (std::int32_t I = Changes.Any() ? S.scDCMain->Count() - 1 : -1; I >= 0; --I) {
        TGLBaseSceneObject* Child = S.scDCMain->Children(I);
        if (auto* Run = dynamic_cast<TToolpathRun*>(Child); Run && Restyle)
            // A picked run keeps its highlight; the look it returns to is the new one.
            FSelectionState.Restyle(*Run,
                                    [&Style, Run](TGLLines&) { StyleRun(*Run, false, Style); });
        if (auto* Lines = dynamic_cast<TGLLines*>(Child); Lines && Changes.ShowFeed)
            Lines->SetVisible(ShownByRule(*Lines));
    }
    if (Changes.BoundLinePattern)
        for (std::int32_t I = 0; I < S.scDCExtents->Count(); ++I)
            if (auto* Box = dynamic_cast<TGLLines*>(S.scDCExtents->Children(I)))
                Box->SetLinePattern(New.BoundLinePattern());
    RepaintViewer();
    if (Retime)
        RetimeProgram(New.MotionSettings());
    ShowPlaybackState();
    if (Recolor)
        RebuildLayers(); // the scene in the new colours, the camera kept
}
