#include "NgcCycles.h"

#include <algorithm>

namespace {

class TCycleMoves {
public:
    TCycleMoves(TNgcMotion& Motion, const TNgcPlane& Plane, std::int32_t Line)
        : FMotion(Motion), FPlane(Plane), FLine(Line) {}

    double Level() const { return AxisOf(FMotion.Current(), FPlane.Axes[2]); }
    // Rapid (or feed) along the third axis to Level; nothing when the tool is there.
    void Depth(double Level, bool Cut, double Speed = 0) {
        TFloatPoint To = FMotion.Current();
        AxisOf(To, FPlane.Axes[2]) = Level;
        Go(To, Cut, Speed);
    }
    // Rapid in the plane to (First, Second) at the current level.
    void Across(double First, double Second) {
        TFloatPoint To = FMotion.Current();
        AxisOf(To, FPlane.Axes[0]) = First;
        AxisOf(To, FPlane.Axes[1]) = Second;
        Go(To, false, 0);
    }

private:
    void Go(const TFloatPoint& To, bool Cut, double Speed) {
        const TFloatPoint& From = FMotion.Current();
        if (To.X == From.X && To.Y == From.Y && To.Z == From.Z)
            return;
        if (Cut)
            FMotion.Feed(To, Speed, FLine);
        else
            FMotion.Rapid(To, FLine);
    }

    TNgcMotion& FMotion;
    const TNgcPlane& FPlane;
    std::int32_t FLine;
};

// G83: down by a peck, out to R, back down to just above the last depth, until the bottom.
// G73: the same without going out, only backing off a little between the pecks.
void Pecks(TCycleMoves& M, const TNgcHole& H, bool OutToR) {
    double Depth = H.R;
    for (;;) {
        const double Next = std::max(Depth - H.Peck, H.Bottom);
        M.Depth(Next, true, H.FeedSpeed);
        if (Next <= H.Bottom)
            return;
        if (OutToR) {
            M.Depth(H.R, false);
            M.Depth(Next + H.Retreat, false);
        } else {
            M.Depth(Next + H.Retreat, false);
        }
        Depth = Next;
    }
}

// G87: from R beside the hole down to the bottom, cuts up to the back bore's top and back,
// and leaves beside the hole.
void BackBore(TCycleMoves& M, const TNgcHole& H) {
    M.Across(H.First + H.BackFirst, H.Second + H.BackSecond);
    M.Depth(H.Bottom, false);
    M.Across(H.First, H.Second);
    M.Depth(H.BackTop, true, H.FeedSpeed);
    M.Depth(H.Bottom, true, H.FeedSpeed);
    M.Across(H.First + H.BackFirst, H.Second + H.BackSecond);
    M.Depth(H.Clear, false);
    M.Across(H.First, H.Second);
}

} // namespace

void NgcCycleAtHole(TNgcMotion& Motion, const TNgcPlane& Plane, const TNgcHole& H,
                    std::int32_t Line) {
    TCycleMoves M(Motion, Plane, Line);
    if (M.Level() < H.R)
        M.Depth(H.R, false);
    M.Across(H.First, H.Second);
    M.Depth(H.R, false);
    switch (H.Code) {
    case 870:
        return BackBore(M, H);
    case 730:
        Pecks(M, H, false);
        break;
    case 830:
        Pecks(M, H, true);
        break;
    case 740: // tapping: feed out to where the cycle ends
    case 840:
        M.Depth(H.Bottom, true, H.FeedSpeed);
        M.Depth(H.Clear, true, H.FeedSpeed);
        break;
    case 850: // boring: feed out to R

    case 890:
        M.Depth(H.Bottom, true, H.FeedSpeed);
        M.Depth(H.R, true, H.FeedSpeed);
        break;
    default: // G81, G82, G86, G88: drill, dwell or stop, out at rapid
        M.Depth(H.Bottom, true, H.FeedSpeed);
        break;
    }
    M.Depth(H.Clear, false);
}
