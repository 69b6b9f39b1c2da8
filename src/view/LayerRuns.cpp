/*
 * Switches the scene between its runs as built and the same runs cut by layer. CutRunsByLayer
 * joins first, sets the whole runs aside in WholeRuns, lets a TRunCutter fill the main group and
 * derives the new levels from the old ones. JoinLayerRuns goes the other way; a WholeRuns that is
 * set marks the cut state. ShowLayerRuns relies on the layer stored in each cut run and changes
 * visibility alone.
 */
#include "LayerRuns.h"

#include "RunLevels.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The layer of a height. A height strictly between the boundaries of the layer found last
// lies in it too, and needs no lookup: the common case, heights within one layer.
class TLayerOf {
public:
    explicit TLayerOf(const TLayerHighlight& ALayers) : FLayers(ALayers) {}
    std::int32_t operator()(float Z) {
        const double H = Z;
        // The limits start as NaN, which fails both comparisons, so the first height is looked up.
        // A height equal to a limit is looked up too, since the side it belongs to is not decided
        // here.
        if (FLo < H && H < FHi)
            return FLayer;
        FLayer = FLayers.LayerIndexOf(Z);
        FLo = FHi = std::numeric_limits<double>::quiet_NaN();
        if (const std::vector<double>* B = FLayers.Boundaries) {
            const auto N = static_cast<std::int32_t>(B->size());
            if (FLayer >= 0 && FLayer <= N && N > 0) {
                // Layer 1 of the boundaries -5 and -2.5 gets the open range (-5, -2.5); the bottom
                // and top layers are unbounded on their outer side.
                FLo = FLayer > 0 ? (*B)[std::size_t(FLayer - 1)] : -Inf;
                FHi = FLayer < N ? (*B)[std::size_t(FLayer)] : Inf;
            }
        }
        return FLayer;
    }

private:
    static constexpr double Inf = std::numeric_limits<double>::infinity();
    const TLayerHighlight& FLayers;
    std::int32_t FLayer = -1;
    double FLo = std::numeric_limits<double>::quiet_NaN(), FHi = FLo; // open; NaN: none
};

// Cuts one run as built into runs of one layer each, appended to the scene's main group.
class TRunCutter {
public:
    TRunCutter(TToolpathScene& AScene, const TLayerHighlight& ALayers, const TToolpathStyle& AStyle)
        : FMain(*AScene.scDCMain), FLayers(ALayers), FLayerOf(ALayers), FStyle(AStyle) {}

    // Node k (k >= 1) ends the move that starts at node k - 1, whose height gives its layer.
    void Cut(std::int32_t ARun, const TToolpathRun& AWhole) {
        const TGLNodes& Nodes = AWhole.Nodes();
        const std::int32_t N = Nodes.Count();
        // A new source run starts a new cut run even when it goes on in the same layer.
        FCurrent = nullptr;
        std::int32_t Pending = 1; // the first node not yet appended to FCurrent
        TVector3f Before{};       // the last node of the block before
        for (std::int32_t B0 = 0; B0 < N; B0 += BlockNodes) {
            const std::int32_t B1 = std::min(N, B0 + BlockNodes);
            const TVector3f* P = Nodes.Positions(B0, B1, FScratch);
            for (std::int32_t K = std::max(B0, 1); K < B1; ++K) {
                // P covers this block only, so the move that crosses into it takes its start from
                // Before.
                const TVector3f& Start = K - 1 >= B0 ? P[K - 1 - B0] : Before;
                const std::int32_t Layer = FLayerOf(Start.Z);
                // Nodes of an unchanged layer are not copied one by one; they wait from Pending on
                // and are appended together.
                if (FCurrent && Layer == FLayer)
                    continue;
                if (FCurrent) {
                    // The old run ends with node K - 1 and the new one starts with it again, so
                    // the line has no gap. Five nodes whose moves start in layers 0, 0, 1, 1 give
                    // the cuts 0..2 and 2..4. The range appended is empty when the layer changes
                    // at the first node of a block.
                    Append(Nodes, Pending, K, P + (Pending - B0));
                    FCuts.back().Last = std::uint32_t(K - 1);
                }
                // The repeated start node takes the tag of the move it begins, not its own.
                Open(ARun, AWhole, Layer, Start, Nodes.Tag(K), K - 1);
                Pending = K;
            }
            // What is pending must go out before the next block replaces P.
            if (FCurrent && Pending < B1)
                Append(Nodes, Pending, B1, P + (Pending - B0));
            Pending = B1;
            Before = P[B1 - 1 - B0];
        }
        if (FCurrent)
            FCuts.back().Last = std::uint32_t(N - 1);
    }

    const std::vector<TRunLevels::TCut>& Cuts() const { return FCuts; }
    std::int32_t MostNodes() const { return FMostNodes; }

private:
    static constexpr std::int32_t BlockNodes = 1 << 16;

    void Open(std::int32_t ARun, const TToolpathRun& AWhole, std::int32_t ALayer,
              const TVector3f& AStart, std::int32_t ATag, std::int32_t AFirst) {
        FCurrent = FMain.AddNewChild<TToolpathRun>();
        FCurrent->SetCutting(AWhole.Cutting());
        FCurrent->SetLayer(ALayer);
        FCurrent->SetClassColor(AWhole.ClassColor());
        StyleRun(*FCurrent, true, FStyle);
        // Without a LayerShown function all layers count as shown.
        FCurrent->SetVisible(RunShown(
            AWhole.Cutting(), !FLayers.LayerShown || FLayers.LayerShown(ALayer), FStyle.ShowFeed));
        // Borrowing is settled before the first node goes in, because Append chooses its way of
        // copying by it.
        if (AWhole.Nodes().Borrowed())
            FCurrent->Nodes().BorrowPositions(AWhole.Nodes().Source());
        FCurrent->Nodes().Add(AStart, ATag);
        FLayer = ALayer;
        // One entry per run added, in the order of the children; Last is set once the run ends.
        FCuts.push_back({ARun, std::uint32_t(AFirst), std::uint32_t(AFirst)});
    }

    void Append(const TGLNodes& ANodes, std::int32_t AFrom, std::int32_t ATo,
                const TVector3f* APositions) {
        TGLNodes& Nodes = FCurrent->Nodes();
        if (Nodes.Borrowed())
            Nodes.AppendBorrowed(ANodes, AFrom, ATo, APositions);
        else
            for (std::int32_t K = AFrom; K < ATo; ++K)
                Nodes.Add(APositions[K - AFrom], ANodes.Tag(K));
        // Counting here is enough: an opened run gets at least the end node of its first move
        // through Append.
        FMostNodes = std::max(FMostNodes, FCurrent->Nodes().Count());
    }

    TGLBaseSceneObject& FMain;
    const TLayerHighlight& FLayers;
    // Kept from run to run, so the range found last also serves the start of the next run.
    TLayerOf FLayerOf;
    const TToolpathStyle& FStyle;
    TToolpathRun* FCurrent = nullptr;
    // The layer of FCurrent, compared only while FCurrent is set.
    std::int32_t FLayer = -1;
    std::vector<TRunLevels::TCut> FCuts;
    std::vector<TVector3f> FScratch;
    std::int32_t FMostNodes = 0;
};

std::int32_t MostNodes(const TGLBaseSceneObject& AMain) {
    std::int32_t Most = 0;
    for (std::int32_t I = TToolpathScene::ArrowChildren; I < AMain.Count(); ++I)
        if (const auto* Lines = dynamic_cast<const TGLLines*>(AMain.Children(I)))
            Most = std::max(Most, Lines->Nodes().Count());
    return Most;
}

} // namespace

std::int32_t CutRunsByLayer(TToolpathScene& AScene, const TLayerHighlight& ALayers,
                            const TToolpathStyle& AStyle) {
    // Joining first keeps WholeRuns from being replaced while it still holds the runs as built.
    JoinLayerRuns(AScene, AStyle);
    TGLDummyCube& Main = *AScene.scDCMain;
    if (Main.Count() <= TToolpathScene::ArrowChildren)
        return 0;
    AScene.WholeRuns = std::make_unique<TGLDummyCube>();
    TGLDummyCube& Whole = *AScene.WholeRuns;
    Main.MoveChildrenTo(TToolpathScene::ArrowChildren, Whole);
    // The levels describe the whole runs, so they move along with them; the main group has none
    // until those of the cut runs are ready.
    Whole.SetRunLevels(Main.RunLevels());
    Main.SetRunLevels(nullptr);
    try {
        TRunCutter Cutter(AScene, ALayers, AStyle);
        // R is the child index in Whole and goes into the cuts as the source run, so skipped
        // children still count.
        for (std::int32_t R = 0; R < Whole.Count(); ++R)
            if (const auto* Run = dynamic_cast<const TToolpathRun*>(Whole.Children(R)))
                Cutter.Cut(R, *Run);
        if (const std::shared_ptr<const TRunLevels>& Levels = Whole.RunLevels())
            Main.SetRunLevels(std::make_shared<const TRunLevels>(
                TRunLevels::Cut(*Levels, Whole, 0, Cutter.Cuts(), Main)));
        return Cutter.MostNodes();
    } catch (...) {
        JoinLayerRuns(AScene, AStyle); // a failure (memory) leaves the runs as built
        throw;
    }
}

std::int32_t JoinLayerRuns(TToolpathScene& AScene, const TToolpathStyle& AStyle) {
    TGLDummyCube& Main = *AScene.scDCMain;
    // Without WholeRuns the runs are already as built, and their style is left alone too.
    if (!AScene.WholeRuns)
        return MostNodes(Main);
    FreeLineChildren(Main);
    // Moving the pointer out clears WholeRuns, which marks the scene as joined; the emptied group
    // is freed on return.
    const std::unique_ptr<TGLDummyCube> Whole = std::move(AScene.WholeRuns);
    Whole->MoveChildrenTo(0, Main);
    Main.SetRunLevels(Whole->RunLevels());
    for (std::int32_t I = TToolpathScene::ArrowChildren; I < Main.Count(); ++I)
        if (auto* Run = dynamic_cast<TToolpathRun*>(Main.Children(I))) {
            StyleRun(*Run, false, AStyle);
            // No layer hides a whole run, so only the feed setting can.
            Run->SetVisible(RunShown(Run->Cutting(), true, AStyle.ShowFeed));
        }
    return MostNodes(Main);
}

void ShowLayerRuns(TToolpathScene& AScene, const TLayerHighlight& ALayers, bool AShowFeed) {
    TGLDummyCube& Main = *AScene.scDCMain;
    // The stored layers hold for the boundaries the runs were cut by; changed boundaries need
    // CutRunsByLayer.
    for (std::int32_t I = TToolpathScene::ArrowChildren; I < Main.Count(); ++I)
        if (auto* Run = dynamic_cast<TToolpathRun*>(Main.Children(I)))
            Run->SetVisible(RunShown(Run->Cutting(),
                                     !ALayers.LayerShown || ALayers.LayerShown(Run->Layer()),
                                     AShowFeed));
}
