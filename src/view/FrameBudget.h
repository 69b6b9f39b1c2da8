#pragma once
// How much of the path a frame drawn while the view moves may show. Such a frame may draw the
// runs coarser than the picture at rest: from the level within 2 pixels of the path, else 4, 8
// or 16 pixels, and beyond that an even share of the pieces of the coarsest (PieceInShare).
// Each moving frame reports what it drew and how long it took; the budget keeps a smoothed
// cost per node and of the rest of the frame, and allows the next frame as many nodes as fit
// in the frame time it aims at. The picture at rest is never budgeted.
#include <array>
#include <cstdint>

class TFrameBudget {
public:
    // What the renderer may spend on a moving frame: a window still composes the frame and
    // handles the input that moved the view, which takes it to about 50 ms a frame.
    static constexpr double DefaultFrameMs = 30;
    // No moving frame draws fewer nodes than this, however slow the drawing: the shape must
    // stay recognisable.
    static constexpr std::int64_t DefaultMinNodes = 20000;

    explicit TFrameBudget(double AFrameMs = DefaultFrameMs,
                          std::int64_t AMinNodes = DefaultMinNodes)
        : FFrameMs(AFrameMs), FMinNodes(AMinNodes) {}

    double FrameMs() const { return FFrameMs; }
    void SetFrameMs(double V) { FFrameMs = V; }
    // The nodes the next moving frame may draw.
    std::int64_t Nodes() const;
    // A moving frame drew ANodes nodes of the runs in ADrawMs and spent AOtherMs on the rest
    // of the frame (planning, the axes, clearing and showing it).
    void Note(std::int64_t ANodes, double ADrawMs, double AOtherMs);

private:
    double FFrameMs;
    std::int64_t FMinNodes;
    // The cost of a node before the first frame is measured: that of long lines filling much
    // of the screen, so that the first moving frame is a quick one.
    double FNodeMs = 1e-3;
    double FOtherMs = 0;
    bool FMeasured = false;
};

// The deviations, in pixels, a moving frame may draw the runs with, finest first.
constexpr std::array<double, 4> MovingDeviations = {2, 4, 8, 16};

struct TMovingDetail {
    std::size_t Step = 0;   // index into MovingDeviations
    double Share = 1;       // of the pieces drawn
    std::int32_t Block = 1; // consecutive pieces taken or left together
    friend bool operator==(const TMovingDetail&, const TMovingDetail&) = default;
};

// A share of a coarse level's pieces is taken in blocks of consecutive pieces that hold about
// ShareBlockNodes of its nodes: a piece may keep only a node or two there, and drawing each as
// a strip of its own would cost more in draw calls than its nodes save.
constexpr std::int64_t ShareBlockNodes = 64;
std::int32_t ShareBlockPieces(std::int64_t APieces, std::int64_t ALevelNodes);

// The finest detail within ABudget nodes, given the nodes in view at each of the moving
// deviations: the first deviation whose nodes fit, else the coarsest with the share of its
// pieces that fits.
TMovingDetail ChooseMovingDetail(const std::array<std::int64_t, MovingDeviations.size()>& ANodes,
                                 std::int64_t ABudget);
