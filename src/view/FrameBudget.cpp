#include "FrameBudget.h"

#include <algorithm>

namespace {
// How much a new measure weighs against what earlier frames measured: enough to follow a
// change of view within a few frames, little enough that one slow frame does not halve the
// next one's detail.
constexpr double NewWeight = 0.4;
// Frames of fewer nodes say too little of the cost of a node.
constexpr std::int64_t MeasuredNodes = 5000;
} // namespace

std::int64_t TFrameBudget::Nodes() const {
    // The rest of the frame may take most of its time on a huge program: the runs always get
    // a quarter of it.
    const double DrawMs = std::max(FFrameMs - FOtherMs, FFrameMs / 4);
    return std::max(FMinNodes, static_cast<std::int64_t>(DrawMs / FNodeMs));
}

void TFrameBudget::Note(std::int64_t ANodes, double ADrawMs, double AOtherMs) {
    const double Weight = FMeasured ? NewWeight : 1;
    FOtherMs += Weight * (std::max(AOtherMs, 0.0) - FOtherMs);
    if (ANodes < MeasuredNodes)
        return;
    FNodeMs += Weight * (std::max(ADrawMs, 0.0) / double(ANodes) - FNodeMs);
    FNodeMs = std::max(FNodeMs, 1e-7);
    FMeasured = true;
}

TMovingDetail ChooseMovingDetail(const std::array<std::int64_t, MovingDeviations.size()>& ANodes,
                                 std::int64_t ABudget) {
    for (std::size_t I = 0; I < ANodes.size(); ++I)
        if (ANodes[I] <= ABudget)
            return {I, 1};
    return {ANodes.size() - 1, std::max(0.0, double(ABudget) / double(ANodes.back()))};
}

std::int32_t ShareBlockPieces(std::int64_t APieces, std::int64_t ALevelNodes) {
    if (ALevelNodes <= 0)
        return 1;
    const std::int64_t Block = (ShareBlockNodes * APieces + ALevelNodes - 1) / ALevelNodes;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(Block, 1, 1 << 20));
}
