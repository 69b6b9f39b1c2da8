/*
 * Culls toolpath runs against the view, gathers what remains into line strips grouped by look, and
 * decides whether a cached picture of the runs can still be used. PlanRunDraw picks the level of
 * detail first, then passes each run to TPlanner, which tests boxes with SightOf and appends
 * strips to the plan; runs the levels can't represent go to a separate list. For the picture,
 * StampRuns records the runs' state, MarkCachedRuns then chooses which belong in it, and
 * PictureStillServes later compares those stamps with fresh ones. RunObject guards both paths
 * against children that changed since the levels were built.
 */
#include "RunDrawPlan.h"

#include <algorithm>
#include <cmath>

namespace {

enum class TSight { Outside, Partly, Inside };

// Where the box Lo..Hi lies against the view volume.
TSight SightOf(const TRunView& AView, const TVector3f& Lo, const TVector3f& Hi) {
    const double C[3] = {(double(Lo.X) + Hi.X) / 2, (double(Lo.Y) + Hi.Y) / 2,
                         (double(Lo.Z) + Hi.Z) / 2};
    const double H[3] = {(double(Hi.X) - Lo.X) / 2, (double(Hi.Y) - Lo.Y) / 2,
                         (double(Hi.Z) - Lo.Z) / 2};
    const double Margin[3] = {AView.MarginX, AView.MarginY, 0};
    const TMatrix4d& M = AView.Clip;
    bool Inside = true;
    for (int Row = 0; Row < 3; ++Row) {
        // The margin widens the box, so a wide line whose nodes lie just outside the border is
        // still kept; depth gets none.
        double Centre = M[12 + Row], Radius = Margin[Row];
        for (int Col = 0; Col < 3; ++Col) {
            Centre += M[Col * 4 + Row] * C[Col];
            Radius += std::fabs(M[Col * 4 + Row]) * H[Col];
        }
        if (Centre - Radius > 1 || Centre + Radius < -1)
            return TSight::Outside;
        Inside = Inside && Centre - Radius >= -1 && Centre + Radius <= 1;
    }
    return Inside ? TSight::Inside : TSight::Partly;
}

// Keeps references only, so levels, view and plan must outlive it, and the plan's Level must be
// set before the first AddRun.
class TPlanner {
public:
    TPlanner(const TRunLevels& ALevels, const TRunView& AView, TRunDrawPlan& APlan)
        : FLevels(ALevels), FView(AView), FPlan(APlan) {}

    void AddRun(std::int32_t ARun, const TGLLines& ALines) {
        const TSight Sight = SightOf(FView, FLevels.RunMin(ARun), FLevels.RunMax(ARun));
        if (Sight == TSight::Outside)
            return;
        TRunDrawGroup& Group = GroupOf(RunStyleOf(ALines));
        const std::int32_t First = FLevels.FirstPiece(ARun), End = FLevels.EndPiece(ARun);
        const bool Whole = FView.Share >= 1;
        // A run wholly in view needs no test per piece and becomes one strip, but only at full
        // share, since a smaller share may drop pieces anywhere.
        if (Sight == TSight::Inside && Whole) {
            AddStretch(Group, ARun, ALines, First, End - 1);
            return;
        }
        // Neighbouring shown pieces merge into one strip. If pieces 10, 11 and 13 of 10..14 are
        // shown, the strips are 10..11 and 13..13.
        std::int32_t Open = -1; // the first piece of the stretch being gathered
        for (std::int32_t P = First; P < End; ++P) {
            const bool Shown =
                (Whole || PieceInShare(P / FView.ShareBlock, FView.Share)) &&
                (Sight == TSight::Inside ||
                 SightOf(FView, FLevels.PieceMin(P), FLevels.PieceMax(P)) != TSight::Outside);
            if (Shown && Open < 0)
                Open = P;
            if (!Shown && Open >= 0) {
                AddStretch(Group, ARun, ALines, Open, P - 1);
                Open = -1;
            }
        }
        // A stretch still open at the run's last piece has no hidden piece after it to close it.
        if (Open >= 0)
            AddStretch(Group, ARun, ALines, Open, End - 1);
    }

private:
    TRunDrawGroup& GroupOf(const TRunStyle& AStyle) {
        for (TRunDrawGroup& G : FPlan.Groups)
            if (G.Style == AStyle)
                return G;
        // Growing Groups can move its elements, so a returned reference holds only until the next
        // GroupOf call.
        FPlan.Groups.push_back({AStyle, {}, {}});
        return FPlan.Groups.back();
    }

    void AddStretch(TRunDrawGroup& AGroup, std::int32_t ARun, const TGLLines& ALines,
                    std::int32_t AFirst, std::int32_t ALast) {
        const TRunLevels::TRange R = FLevels.Stretch(FPlan.Level, ARun, AFirst, ALast);
        const auto Count = static_cast<std::int32_t>(R.End - R.First);
        if (Count < 2)
            return;
        // Counted before the CountOnly exit, so a counting plan reports the same total as a
        // drawing one.
        FPlan.Nodes += Count;
        if (FView.CountOnly)
            return;
        // First indexes the plan's Positions at full detail, but the level's own node list
        // otherwise. The positions are copied at once because the next call may reuse FScratch.
        if (FPlan.Level < 0) {
            const std::size_t At = FPlan.Positions.size();
            const TVector3f* P =
                ALines.Nodes().Positions(std::int32_t(R.First), std::int32_t(R.End), FScratch);
            FPlan.Positions.insert(FPlan.Positions.end(), P, P + Count);
            AGroup.First.push_back(static_cast<std::int32_t>(At));
        } else {
            AGroup.First.push_back(static_cast<std::int32_t>(R.First));
        }
        AGroup.Count.push_back(Count);
    }

    const TRunLevels& FLevels;
    const TRunView& FView;
    TRunDrawPlan& FPlan;
    std::vector<TVector3f> FScratch;
};

} // namespace

TRunStyle RunStyleOf(const TGLLines& ALines) {
    return {ALines.LineColor(), ALines.LineWidth(), ALines.LinePattern(), ALines.AntiAliased()};
}

namespace {

// The run's object, or nullptr when it is no longer the one the levels were built from.
const TGLLines* RunObject(const TGLBaseSceneObject& AParent, const TRunLevels& ALevels,
                          std::int32_t ARun) {
    // Callers check the child count beforehand, as this index is not checked here.
    const auto* Lines =
        dynamic_cast<const TGLLines*>(AParent.Children(ALevels.FirstChild() + ARun));
    return Lines && ALevels.Matches(ARun, *Lines) ? Lines : nullptr;
}

// Runs drawn with their own node colours, or moved away from their parent, are drawn one by
// one; hidden runs and runs of a single node not at all.
bool DrawnFromLevels(const TGLLines& ALines) {
    const bool OwnColors =
        (ALines.Options() & loUseNodeColorForLines) && ALines.Nodes().HasColors();
    // Boxes and levels use the nodes' positions without the run's offset, so a moved run would be
    // culled and drawn in the wrong place.
    return !OwnColors && ALines.Position() == TVector3f{};
}

} // namespace

bool StampRuns(const TGLBaseSceneObject& AParent, const TRunLevels& ALevels,
               std::vector<TRunStamp>& AStamps) {
    AStamps.assign(std::size_t(ALevels.RunCount()), {});
    // Extra children after the last run are accepted; only too few fail here.
    if (AParent.Count() < ALevels.FirstChild() + ALevels.RunCount())
        return false;
    for (std::int32_t R = 0; R < ALevels.RunCount(); ++R) {
        const TGLLines* Lines = RunObject(AParent, ALevels, R);
        if (!Lines)
            return false;
        AStamps[R].Style = RunStyleOf(*Lines);
        AStamps[R].Shown = Lines->Visible() && Lines->Nodes().Count() >= 2;
        AStamps[R].OnItsOwn = !DrawnFromLevels(*Lines);
        AStamps[R].Nodes = Lines->Nodes().Count();
    }
    return true;
}

void MarkCachedRuns(std::vector<TRunStamp>& AStamps) {
    struct TLook {
        TRunStyle Style;
        std::int32_t Runs = 0;
    };
    std::vector<TLook> Looks;
    const auto LookOf = [&Looks](const TRunStyle& S) -> TLook& {
        for (TLook& L : Looks)
            if (L.Style == S)
                return L;
        Looks.push_back({S, 0});
        return Looks.back();
    };
    // Looks are counted in full before any run is marked, since a run's partner may come later in
    // the list. Two white runs are both cached; a single red one is cached only from 100001 nodes
    // up.
    for (const TRunStamp& S : AStamps)
        if (S.Shown && !S.OnItsOwn)
            ++LookOf(S.Style).Runs;
    for (TRunStamp& S : AStamps)
        S.Cached = S.Shown && !S.OnItsOwn &&
                   (LookOf(S.Style).Runs > 1 || S.Nodes > LoneRunPictureNodes);
}

bool PictureStillServes(const std::vector<TRunStamp>& ACached, const std::vector<TRunStamp>& ANow,
                        std::vector<std::int32_t>& AOver) {
    AOver.clear();
    if (ACached.size() != ANow.size())
        return false;
    std::vector<TRunStyle> Looks; // the looks of the runs in the picture
    for (const TRunStamp& S : ACached)
        if (S.Cached && std::find(Looks.begin(), Looks.end(), S.Style) == Looks.end())
            Looks.push_back(S.Style);
    for (std::size_t R = 0; R < ANow.size(); ++R) {
        const TRunStamp &Was = ACached[R], &Is = ANow[R];
        // What the picture already shows can't be erased by drawing over it.
        if (Was.Cached && !Is.Shown)
            return false;
        // The new line must cover the old one: going from width 2 to 3 does, while 3 to 2 leaves
        // the old edges visible and a dashed pattern shows the old line through its gaps.
        if (Was.Cached && Was.Style != Is.Style &&
            (Is.Style.Width < Was.Style.Width || Is.Style.Pattern != SolidLinePattern))
            return false;
        if (!Was.Cached && Is.Shown && !Is.OnItsOwn &&
            std::find(Looks.begin(), Looks.end(), Is.Style) != Looks.end())
            return false;
        // If cached white run 4 turns red and wider, AOver becomes {4}; once it is white at its
        // old width again, its style matches the stamp and AOver is empty.
        if (Is.Shown && (Is.OnItsOwn || !Was.Cached || Was.Style != Is.Style))
            AOver.push_back(static_cast<std::int32_t>(R));
    }
    return true;
}

bool PlanRunDraw(const TGLBaseSceneObject& AParent, const TRunLevels& ALevels,
                 const TRunView& AView, TRunDrawPlan& APlan, const std::vector<char>* AInclude) {
    APlan = {};
    // Stays -1, meaning the runs' own nodes, when even the finest level deviates more than the
    // view allows.
    APlan.Level = ALevels.CoarsestWithin(AView.MaxDeviation);
    if (AParent.Count() < ALevels.FirstChild() + ALevels.RunCount())
        return false;
    TPlanner Planner(ALevels, AView, APlan);
    for (std::int32_t R = 0; R < ALevels.RunCount(); ++R) {
        const TGLLines* Lines = RunObject(AParent, ALevels, R);
        if (!Lines)
            return false;
        if (!Lines->Visible() || Lines->Nodes().Count() < 2 ||
            (AInclude && !(*AInclude)[std::size_t(R)]))
            continue;
        if (DrawnFromLevels(*Lines))
            Planner.AddRun(R, *Lines);
        else
            APlan.Individual.push_back(Lines);
    }
    return true;
}
