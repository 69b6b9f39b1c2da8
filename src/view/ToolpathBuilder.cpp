#include "ToolpathBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Decides where a new line object begins; the first coordinate entry always opens one.
class TRunSplitter {
public:
    explicit TRunSplitter(const TLayerHighlight& ALayers) : FLayers(ALayers) {}

    // True when a move of kind ACutting starting at height AStartZ opens a new object.
    bool Opens(bool ACutting, float AStartZ) {
        if (FLayers.On) {
            FLayer = FLayers.LayerIndexOf(AStartZ);
            if (FLayer == FPrevLayer && int(ACutting) == FPrevKind)
                return false;
            FPrevLayer = FLayer;
        } else if (int(ACutting) == FPrevKind) {
            return false;
        }
        FPrevKind = int(ACutting);
        return true;
    }
    std::int32_t Layer() const { return FLayer; }

private:
    const TLayerHighlight& FLayers;
    std::int32_t FLayer = -1;
    std::int32_t FPrevLayer = -1;
    int FPrevKind = -1; // no kind yet; else 0 for feed, 1 for cutting
};

TVector3f EntryPosition(const TgCodePoint& P) {
    return {static_cast<float>(P.X()), static_cast<float>(P.Y()), static_cast<float>(P.Z())};
}

// Node counts of the objects the build will make, so that each object's arrays are sized
// once and filled without moving.
std::vector<std::int32_t> CountRunNodes(const TPointsStorage& APoints,
                                        const TLayerHighlight& ALayers) {
    std::vector<std::int32_t> Counts;
    TRunSplitter Splitter(ALayers);
    float StartZ = 0;
    for (const TgCodePoint& P : APoints) {
        if (P.MCode() >= 0)
            continue;
        if (Splitter.Opens(P.Cutting(), StartZ))
            Counts.push_back(1);
        ++Counts.back();
        StartZ = static_cast<float>(P.Z());
    }
    return Counts;
}

void StyleRun(TGLLines& L, bool ACutting, std::int32_t ALayer, bool AHighlight,
              const TVoxtrelOptions& AOptions) {
    L.SetAntiAliased(true);
    L.SetNodesAspect(lnaInvisible);
    if (AHighlight) {
        L.SetLineColor(cLayerColors[((ALayer % 6) + 6) % 6]);
        L.SetLinePattern(SolidLinePattern);
        L.SetLineWidth(1.5f);
    } else if (ACutting) {
        L.SetLineColor(AOptions.CutColor());
        L.SetLinePattern(SolidLinePattern);
        L.SetLineWidth(1.5f);
    } else {
        L.SetLineColor(AOptions.FeedColor());
        L.SetLinePattern(AOptions.FeedLinePattern());
        L.SetLineWidth(1.0f);
    }
}

} // namespace

TBuildResult BuildToolpath(TToolpathScene& AScene, const TPointsStorage& APoints,
                           const TVoxtrelOptions& AOptions, bool AKeepCamera,
                           const TLayerHighlight& ALayers, const TBuildProgress& AProgress) {
    if (!AKeepCamera) {
        AScene.scCamera->SetSceneScale(1);
        AScene.scCamera->SetFocalLength(1);
    }
    FreeLineChildren(*AScene.scDCMain);
    FreeLineChildren(*AScene.scDCExtents);

    const std::int32_t Count = APoints.Count();
    const std::int32_t A = AProgress.Max ? AProgress.Max() / 2 : 0;
    if (AProgress.SetMax)
        AProgress.SetMax(static_cast<std::int32_t>(std::trunc((double(Count) + A) * 1.05)));
    const std::int32_t StepEvery = Count / 20;

    const std::vector<std::int32_t> RunNodes = CountRunNodes(APoints, ALayers);
    AScene.scDCMain->ReserveChildren(TToolpathScene::ArrowChildren + RunNodes.size() + 1);

    TBuildResult R;
    TRunSplitter Splitter(ALayers);
    TVector3f Prev{0, 0, 0};
    TGLLines* Current = nullptr;
    std::size_t Run = 0;
    bool LayerOn = true;
    const TgCodePoint* Entries = APoints.begin();
    for (std::int32_t I = 0; I < Count; ++I) {
        const TgCodePoint& P = Entries[I];
        if (P.MCode() >= 0)
            continue;
        ++R.PointsCount;
        if (Splitter.Opens(P.Cutting(), Prev.Z)) {
            Current = AScene.scDCMain->AddNewChild<TGLLines>();
            StyleRun(*Current, P.Cutting(), Splitter.Layer(), ALayers.On, AOptions);
            Current->Nodes().Reserve(Run < RunNodes.size() ? RunNodes[Run] : 2);
            ++Run;
            Current->Nodes().Add(Prev, I);
            if (ALayers.On)
                LayerOn = !ALayers.LayerShown || ALayers.LayerShown(Splitter.Layer());
        }
        Prev = EntryPosition(P);
        Current->Nodes().Add(Prev, I);
        Current->SetVisible((AOptions.ShowFeed() || P.Cutting()) && LayerOn);
        R.PointsPerLine = std::max(R.PointsPerLine, Current->Nodes().Count());
        if ((I < 21 || I % StepEvery == 0) && AProgress.Step)
            AProgress.Step(I + A);
    }
    return R;
}
