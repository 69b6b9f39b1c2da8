#include "ToolpathBuilder.h"

#include "ColorBy.h"
#include "RunLevels.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Decides where a new line object begins; the first coordinate entry always opens one.
class TRunSplitter {
public:
    TRunSplitter(const TLayerHighlight& ALayers, const TColorClasses* AClasses)
        : FLayers(ALayers), FClasses(AClasses) {}

    // True when a move of kind ACutting starting at height AStartZ, entry AIndex, opens a new
    // object.
    bool Opens(bool ACutting, float AStartZ, std::int32_t AIndex) {
        if (FClasses && ACutting) {
            const std::int32_t Class = FClasses->ClassOf(AIndex);
            const bool Same = Class == FClass;
            FClass = Class;
            if (!Same) {
                FPrevKind = int(ACutting);
                if (FLayers.On)
                    FPrevLayer = FLayer = FLayers.LayerIndexOf(AStartZ);
                return true;
            }
        } else {
            FClass = -1;
        }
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
    // The colour of the run just opened, -1 for none.
    TColor ClassColor() const {
        return FClasses && FClass >= 0 ? FClasses->ColorOf(std::uint8_t(FClass)) : -1;
    }

private:
    const TLayerHighlight& FLayers;
    const TColorClasses* FClasses;
    std::int32_t FClass = -1; // the class of the last cutting move; -1 after another move
    std::int32_t FLayer = -1;
    std::int32_t FPrevLayer = -1;
    int FPrevKind = -1; // no kind yet; else 0 for feed, 1 for cutting
};

TVector3f EntryPosition(const TgCodePoint& P) {
    return {static_cast<float>(P.X()), static_cast<float>(P.Y()), static_cast<float>(P.Z())};
}

// Where the walk puts the runs: line objects of the scene, styled once, that borrow their
// positions from the entries.
class TSceneSink {
public:
    TSceneSink(TToolpathScene& AScene, const TPointsStorage& APoints, const TToolpathStyle& AStyle,
               const TLayerHighlight& ALayers)
        : FScene(AScene), FStyle(AStyle),
          FHighlight(ALayers.On), FEntries{APoints.XYZ(), TPointsStorage::XYZStride} {}
    void Open(bool ACutting, std::int32_t ALayer, TColor AClassColor, TVector3f AStart,
              std::int32_t AIndex) {
        FCurrent = FScene.scDCMain->AddNewChild<TToolpathRun>();
        FCurrent->SetCutting(ACutting);
        FCurrent->SetLayer(ALayer);
        FCurrent->SetClassColor(AClassColor);
        StyleRun(*FCurrent, FHighlight, FStyle);
        // The runs read their positions from the entries instead of copying them.
        FCurrent->Nodes().BorrowPositions(FEntries);
        FCurrent->Nodes().Add(AStart, AIndex);
    }
    void Add(TVector3f APosition, std::int32_t AIndex, bool AVisible) {
        FCurrent->Nodes().Add(APosition, AIndex);
        FCurrent->SetVisible(AVisible);
    }

private:
    TToolpathScene& FScene;
    const TToolpathStyle& FStyle;
    bool FHighlight;
    TBorrowedPositions FEntries;
    TToolpathRun* FCurrent = nullptr;
};

// Where the walk only counts the runs and measures their nodes, storing nothing.
class TMeasureSink {
public:
    void Open(bool, std::int32_t, TColor, TVector3f AStart, std::int32_t) {
        ++FLines;
        Include(AStart);
    }
    void Add(TVector3f APosition, std::int32_t, bool) { Include(APosition); }
    std::int32_t Lines() const { return FLines; }
    TVector3f Min() const { return FMin; }
    TVector3f Max() const { return FMax; }

private:
    void Include(TVector3f P) {
        FMin = {std::min(FMin.X, P.X), std::min(FMin.Y, P.Y), std::min(FMin.Z, P.Z)};
        FMax = {std::max(FMax.X, P.X), std::max(FMax.Y, P.Y), std::max(FMax.Z, P.Z)};
    }
    static constexpr float Inf = std::numeric_limits<float>::infinity();
    std::int32_t FLines = 0;
    TVector3f FMin{Inf, Inf, Inf};
    TVector3f FMax{-Inf, -Inf, -Inf};
};

// Walks the coordinate entries, splits them into runs and hands every run's start and nodes
// to its sink: the one place that decides the objects, their nodes and their visibility. The
// entries come in order, all at once or block by block.
template <class TSink> class TRunWalk {
public:
    // AClasses: the colour classes the runs are split by, none to split them by move kind only.
    TRunWalk(bool AShowFeed, const TLayerHighlight& ALayers, const TColorClasses* AClasses,
             TSink& ASink)
        : FShowFeed(AShowFeed), FLayers(ALayers), FSplitter(ALayers, UsedClasses(AClasses)),
          FSink(ASink) {}

    // Entry I of the list.
    void Entry(const TgCodePoint& P, std::int32_t I) {
        if (P.MCode() >= 0)
            return;
        ++FResult.PointsCount;
        if (FSplitter.Opens(P.Cutting(), FPrev.Z, I)) {
            FSink.Open(P.Cutting(), FSplitter.Layer(), FSplitter.ClassColor(), FPrev, I);
            FRunNodes = 1;
            if (FLayers.On)
                FLayerOn = !FLayers.LayerShown || FLayers.LayerShown(FSplitter.Layer());
        }
        FPrev = EntryPosition(P);
        FSink.Add(FPrev, I, RunShown(P.Cutting(), FLayerOn, FShowFeed));
        FResult.PointsPerLine = std::max(FResult.PointsPerLine, ++FRunNodes);
    }
    const TBuildResult& Result() const { return FResult; }

private:
    static const TColorClasses* UsedClasses(const TColorClasses* AClasses) {
        return AClasses && AClasses->By() != TColorBy::MoveKind && !AClasses->Empty() ? AClasses
                                                                                      : nullptr;
    }

    bool FShowFeed;
    const TLayerHighlight& FLayers;
    TRunSplitter FSplitter;
    TSink& FSink;
    TBuildResult FResult;
    TVector3f FPrev{0, 0, 0};
    std::int32_t FRunNodes = 0;
    bool FLayerOn = true;
};

// The whole list at once, with progress.
template <class TSink>
TBuildResult WalkRuns(const TPointsStorage& APoints, bool AShowFeed, const TLayerHighlight& ALayers,
                      const TColorClasses* AClasses, const TBuildProgress& AProgress,
                      TSink& ASink) {
    const std::int32_t Count = APoints.Count();
    const std::int32_t A = AProgress.Max ? AProgress.Max() / 2 : 0;
    if (AProgress.SetMax)
        AProgress.SetMax(static_cast<std::int32_t>(std::trunc((double(Count) + A) * 1.05)));
    const std::int32_t StepEvery = Count / 20;
    constexpr std::int32_t PumpEntries = 1 << 17; // messages are pumped between the steps too

    TRunWalk<TSink> Walk(AShowFeed, ALayers, AClasses, ASink);
    const TgCodePoint* Entries = APoints.begin();
    for (std::int32_t I = 0; I < Count; ++I) {
        const TgCodePoint& P = Entries[I];
        if (P.MCode() >= 0)
            continue;
        Walk.Entry(P, I);
        if (AProgress.Step && (I < 21 || I % StepEvery == 0))
            AProgress.Step(I + A);
        else if (AProgress.Pump && I % PumpEntries == 0)
            AProgress.Pump();
    }
    return Walk.Result();
}

// The simplified levels the renderer draws the runs from. With a pump they are built on a
// thread of their own, nothing else touching the runs meanwhile, and this one pumps messages
// every PumpMs until they are there.
void BuildRunLevels(TGLDummyCube& AMain, const TBuildProgress& AProgress) {
    constexpr int PumpMs = 15;
    const auto Build = [&AMain] { return TRunLevels::Build(AMain, TToolpathScene::ArrowChildren); };
    if (!AProgress.Pump) {
        AMain.SetRunLevels(std::make_shared<const TRunLevels>(Build()));
        return;
    }
    std::future<TRunLevels> Levels = std::async(std::launch::async, Build);
    while (Levels.wait_for(std::chrono::milliseconds(PumpMs)) != std::future_status::ready)
        AProgress.Pump();
    AMain.SetRunLevels(std::make_shared<const TRunLevels>(Levels.get()));
}

} // namespace

TBuildResult BuildToolpath(TToolpathScene& AScene, const TPointsStorage& APoints,
                           const TToolpathStyle& AStyle, bool AKeepCamera,
                           const TLayerHighlight& ALayers, const TBuildProgress& AProgress) {
    if (!AKeepCamera) {
        AScene.scCamera->SetSceneScale(1);
        AScene.scCamera->SetFocalLength(1);
    }
    AScene.WholeRuns.reset();
    FreeLineChildren(*AScene.scDCMain);
    FreeLineChildren(*AScene.scDCExtents);
    TSceneSink Sink(AScene, APoints, AStyle, ALayers);
    const TBuildResult Result =
        WalkRuns(APoints, AStyle.ShowFeed, ALayers, AStyle.Classes.get(), AProgress, Sink);
    if (AProgress.RunsMade)
        AProgress.RunsMade();
    BuildRunLevels(*AScene.scDCMain, AProgress);
    return Result;
}

TToolpathMeasure MeasureToolpath(const TPointsStorage& APoints, const TLayerHighlight& ALayers) {
    TToolpathMeasurer Measurer(ALayers);
    Measurer.Add(APoints.begin(), APoints.Count(), 0);
    return Measurer.Result();
}

struct TToolpathMeasurer::TState {
    explicit TState(const TLayerHighlight& ALayers) : Walk(true, ALayers, nullptr, Sink) {}
    TMeasureSink Sink;
    TRunWalk<TMeasureSink> Walk;
};

TToolpathMeasurer::TToolpathMeasurer(const TLayerHighlight& ALayers)
    : FLayers(ALayers), FState(std::make_unique<TState>(FLayers)) {}

TToolpathMeasurer::~TToolpathMeasurer() = default;

void TToolpathMeasurer::Add(const TgCodePoint* AFirst, std::int32_t ACount,
                            std::int32_t AFirstIndex) {
    for (std::int32_t K = 0; K < ACount; ++K)
        FState->Walk.Entry(AFirst[K], AFirstIndex + K);
}

TToolpathMeasure TToolpathMeasurer::Result() const {
    TToolpathMeasure M;
    M.Result = FState->Walk.Result();
    M.LinesCount = FState->Sink.Lines();
    M.Min = FState->Sink.Min();
    M.Max = FState->Sink.Max();
    return M;
}
