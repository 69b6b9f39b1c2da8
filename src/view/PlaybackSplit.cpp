/*
 * Splits the runs under the main cube at the playback position by restyling the run objects
 * themselves. Attach marks every run as still to run; each Show then finds the run in progress by
 * a binary search over the entry tags and moves the boundary FDone to it, forwards or backwards.
 * The part already run is copied into one extra line object, which is a child of the same cube and
 * is reused from call to call. Detach undoes both through the restore callback.
 */
#include "PlaybackSplit.h"

#include "RunLevels.h"
#include "SceneObject.h"
#include "ToolpathScene.h"

#include <algorithm>

TColor DimmedColor(TColor AColor, TColor ABackground) {
    const TColor C = ColorToRGB(AColor), B = ColorToRGB(ABackground);
    // The division is of the signed difference, so it works both ways: 200 over a background of 40
    // gives 80, and 0 over 100 gives 75.
    const auto Mix = [](int Color, int Back) { return Back + (Color - Back) / 4; };
    return RGBColor(Mix(RedOf(C), RedOf(B)), Mix(GreenOf(C), GreenOf(B)),
                    Mix(BlueOf(C), BlueOf(B)));
}

void TPlaybackSplit::Attach(TGLDummyCube& AMain, TRest ARest, TColor ABackground,
                            TRestore ARestore) {
    // Ends an earlier split while its own callback and cube are still in place, before they are
    // replaced below.
    Detach();
    FMain = &AMain;
    FRest = ARest;
    FBackground = ABackground;
    FRestore = std::move(ARestore);
    FDone = 0;
    for (std::int32_t I = 0; I < RunCount(); ++I)
        if (TToolpathRun* R = Run(I))
            MarkToDo(*R);
}

void TPlaybackSplit::Detach(bool AFreed) {
    if (!FMain)
        return;
    if (!AFreed) {
        for (std::int32_t I = 0; I < RunCount(); ++I)
            if (TToolpathRun* R = Run(I))
                FRestore(*R);
        if (FProgress)
            FMain->FreeChild(FProgress);
    }
    FProgress = nullptr;
    FMain = nullptr;
}

std::int32_t TPlaybackSplit::RunCount() const {
    // The runs come first; objects added after them (selections, the run in progress) are no
    // runs.
    std::int32_t N = FMain->Count() - TToolpathScene::ArrowChildren;
    // Counts back from the end past children that are not runs, the progress line among them, so
    // the runs must stand together without gaps.
    while (N > 0 && !Run(N - 1))
        --N;
    return N;
}

TToolpathRun* TPlaybackSplit::Run(std::int32_t I) const {
    return dynamic_cast<TToolpathRun*>(FMain->Children(TToolpathScene::ArrowChildren + I));
}

std::int32_t TPlaybackSplit::RunAfter(std::int32_t AEntry) const {
    std::int32_t Low = 0, High = RunCount();
    while (Low < High) {
        const std::int32_t Mid = Low + (High - Low) / 2;
        const TGLNodes& N = Run(Mid)->Nodes();
        // Node 1 ends the first move, so its tag is that move's entry. The search needs these tags
        // in ascending order over the runs.
        if (N.Count() > 1 && N.Tag(1) < AEntry)
            Low = Mid + 1;
        else
            High = Mid;
    }
    return Low;
}

void TPlaybackSplit::MarkDone(TToolpathRun& R) {
    FRestore(R);
}

void TPlaybackSplit::MarkToDo(TToolpathRun& R) {
    // Restoring first makes the call repeatable: a run already dimmed would otherwise be dimmed
    // again from its faded colour.
    FRestore(R);
    if (FRest == TRest::Hidden)
        R.SetVisible(false);
    else if (FRest == TRest::Dimmed)
        R.SetLineColor(DimmedColor(R.LineColor(), FBackground));
}

void TPlaybackSplit::Show(std::int32_t AEntry, bool AEntryDone, const TVector3f& ATool,
                          double AMaxDeviation) {
    if (!FMain)
        return;
    // The run in progress: the last one whose first move is AEntry or before.
    const std::int32_t Current = RunAfter(AEntry + 1) - 1;
    std::int32_t Done = std::max(Current, 0);
    if (Current >= 0) {
        const TGLNodes& N = Run(Current)->Nodes();
        if (AEntryDone && N.Tag(N.Count() - 1) <= AEntry)
            Done = Current + 1; // at its very end
    }
    for (; FDone < Done; ++FDone)
        MarkDone(*Run(FDone));
    // Playback went back: the runs are returned from the last done one down, so FDone stays true
    // after every step.
    for (; FDone > Done; --FDone)
        MarkToDo(*Run(FDone - 1));
    // The two differ when no run has started or the current one is complete; -1 then hides the
    // progress line.
    DrawProgress(Done == Current ? Current : -1, AEntryDone ? AEntry + 1 : AEntry, ATool,
                 AMaxDeviation);
}

void TPlaybackSplit::DrawProgress(std::int32_t ARun, std::int32_t AEnd, const TVector3f& ATool,
                                  double AMaxDeviation) {
    if (ARun < 0 || FRest == TRest::AsIs) {
        if (FProgress)
            FProgress->SetVisible(false);
        return;
    }
    TToolpathRun& R = *Run(ARun);
    if (!FProgress) {
        FProgress = FMain->AddNewChild<TGLLines>();
        FProgress->SetNodesAspect(lnaInvisible);
        FProgress->SetAntiAliased(true);
    }
    // Colour and visibility can only be read after this, because the run is dimmed or hidden at
    // this point; MarkToDo puts that back once they are copied.
    FRestore(R); // its own look for the part run
    FProgress->SetLineColor(R.LineColor());
    FProgress->SetLinePattern(R.LinePattern());
    FProgress->SetLineWidth(R.LineWidth());
    FProgress->SetVisible(R.Visible());
    MarkToDo(R);
    TGLNodes& P = FProgress->Nodes();
    const TGLNodes& N = R.Nodes();
    // The nodes of the moves before entry AEnd, the run's start among them.
    const std::int32_t End = std::max(std::min(N.LowerBoundTag(AEnd), N.Count()), 1);
    P.Clear();
    AddRunStart(R, ARun, End, AMaxDeviation, P);
    P.Add(ATool, AEnd);
}

void TPlaybackSplit::AddRunStart(const TToolpathRun& ARun, std::int32_t AIndex, std::int32_t ANodes,
                                 double AMaxDeviation, TGLNodes& AOut) const {
    const TGLNodes& N = ARun.Nodes();
    std::int32_t From = 0; // the first of the run's own nodes still to add
    const TRunLevels* Levels = AMaxDeviation > 0 ? FMain->RunLevels().get() : nullptr;
    const std::int32_t L =
        Levels ? TToolpathScene::ArrowChildren + AIndex - Levels->FirstChild() : -1;
    if (L >= 0 && L < Levels->RunCount() && Levels->Matches(L, ARun)) {
        const std::int32_t Level = Levels->CoarsestWithin(AMaxDeviation);
        // The piece with the last node: the whole pieces before it come from the level, which
        // keeps the nodes at the pieces' bounds.
        const std::int32_t First = Levels->FirstPiece(L);
        // With pieces of 100 segments and 250 nodes, the last node, 249, lies in piece 2, so
        // pieces 0 and 1 can come from the level.
        const std::int32_t Piece =
            std::min(First + (ANodes - 1) / TRunLevels::PieceSegments, Levels->EndPiece(L) - 1);
        if (Level >= 0 && Piece > First) {
            const TRunLevels::TRange Range = Levels->Stretch(Level, L, First, Piece - 1);
            const auto& Kept = Levels->Level(Level).Nodes;
            AOut.Reserve(std::size_t(Range.End - Range.First) + TRunLevels::PieceSegments + 2);
            for (std::uint32_t J = Range.First; J < Range.End; ++J) {
                const auto I = static_cast<std::int32_t>(Kept[J]);
                AOut.Add(N.Position(I), N.Tag(I));
            }
            // The level's stretch already ends with the node at the piece bound, in that example
            // 200, so full detail resumes at 201 without a doubled node.
            From = (Piece - First) * TRunLevels::PieceSegments + 1;
        }
    }
    if (From == 0)
        AOut.Reserve(std::size_t(ANodes) + 1);
    for (std::int32_t I = From; I < ANodes; ++I)
        AOut.Add(N.Position(I), N.Tag(I));
}
