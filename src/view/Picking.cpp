#include "Picking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Hits whose depths differ by less than this (in window depth, about a micrometre with the
// camera's depth range) count as equally near.
constexpr double DepthTie = 1e-9;
// Nodes projected per block of the fast scan; the blocks overlap by one node.
constexpr std::int32_t BlockNodes = 1024;
// Slack of the fast scan's box, in pixels: it projects in 32-bit floats and lets through
// anything that may touch the box, which the exact test then decides.
constexpr float ScanSlack = 0.5f;

using TRow = std::array<double, 4>;

// Window mapping of an object's local node positions: client x, y and depth (each divided by
// the homogeneous W).
struct TWindowMapping {
    TRow X, Y, D, W;
    bool Affine = false; // W is the constant 1
};

struct TWindowPoint {
    double X, Y, D, W;
};

// The pick box of one object: the rectangle's pixels widened by the half width of the
// object's stroke, so that a stroke covering a pixel of the rectangle counts.
struct TPickBox {
    double Left, Top, Right, Bottom;
    double CenterX, CenterY;
};

TWindowMapping MappingOf(const TPickView& AView) {
    const TMatrix4d& M = AView.WorldToClip; // column-major: row r, column c at M[c * 4 + r]
    auto Row = [&](int R) { return TRow{M[R], M[4 + R], M[8 + R], M[12 + R]}; };
    const TRow R0 = Row(0), R1 = Row(1), R2 = Row(2), R3 = Row(3);
    const double HalfW = AView.Width / 2.0, HalfH = AView.Height / 2.0;
    TWindowMapping Map;
    for (int C = 0; C < 4; ++C) {
        Map.X[C] = HalfW * (R0[C] + R3[C]); // x = (ndc x + 1) * W / 2
        Map.Y[C] = HalfH * (R3[C] - R1[C]); // y = H - (ndc y + 1) * H / 2, from the top
        Map.D[C] = 0.5 * (R2[C] + R3[C]);   // depth = (ndc z + 1) / 2
        Map.W[C] = R3[C];
    }
    if (R3[0] == 0 && R3[1] == 0 && R3[2] == 0 && R3[3] != 0) {
        for (int C = 0; C < 4; ++C) {
            Map.X[C] /= R3[3];
            Map.Y[C] /= R3[3];
            Map.D[C] /= R3[3];
        }
        Map.W = {0, 0, 0, 1};
        Map.Affine = true;
    }
    return Map;
}

// The mapping of positions given relative to AOffset.
TWindowMapping Shifted(const TWindowMapping& AMap, const TVector3d& AOffset) {
    if (AOffset == TVector3d())
        return AMap;
    TWindowMapping Map = AMap;
    for (TRow* R : {&Map.X, &Map.Y, &Map.D, &Map.W})
        (*R)[3] += (*R)[0] * AOffset.X + (*R)[1] * AOffset.Y + (*R)[2] * AOffset.Z;
    return Map;
}

double Apply(const TRow& R, const TVector3f& P) {
    return R[0] * P.X + R[1] * P.Y + R[2] * P.Z + R[3];
}

TWindowPoint Project(const TWindowMapping& Map, const TVector3f& P) {
    return {Apply(Map.X, P), Apply(Map.Y, P), Apply(Map.D, P), Apply(Map.W, P)};
}

TPickBox BoxOf(const TPickRect& ARect, float ALineWidth) {
    const double Half = std::max(1.0, static_cast<double>(ALineWidth)) / 2;
    // Pixel i spans [i, i + 1); the stroke covers a pixel when it passes within half its
    // width of the pixel's centre.
    TPickBox Box;
    Box.Left = ARect.Left + 0.5 - Half;
    Box.Top = ARect.Top + 0.5 - Half;
    Box.Right = ARect.Right + 0.5 + Half;
    Box.Bottom = ARect.Bottom + 0.5 + Half;
    Box.CenterX = (ARect.Left + ARect.Right) / 2.0 + 0.5;
    Box.CenterY = (ARect.Top + ARect.Bottom) / 2.0 + 0.5;
    return Box;
}

// Narrows [T0, T1] to where P + t Q >= 0 holds (the Liang-Barsky step); false when empty.
bool ClipAt(double P, double Q, double& T0, double& T1) {
    if (P == 0)
        return Q >= 0;
    const double R = Q / P;
    if (P < 0)
        T0 = std::max(T0, R);
    else
        T1 = std::min(T1, R);
    return T0 <= T1;
}

double DistanceToPiece(double AX, double AY, double BX, double BY, double CX, double CY) {
    const double DX = BX - AX, DY = BY - AY;
    const double LL = DX * DX + DY * DY;
    double T = LL > 0 ? ((CX - AX) * DX + (CY - AY) * DY) / LL : 0;
    T = std::clamp(T, 0.0, 1.0);
    return std::hypot(AX + T * DX - CX, AY + T * DY - CY);
}

// The exact test of one segment in window coordinates: the part of it inside the box and
// the depth range [0, 1]; its nearest depth and its distance from the box centre.
bool HitSegment(const TWindowPoint& A, const TWindowPoint& B, const TPickBox& Box, double& Depth,
                double& Distance) {
    if (A.W <= 0 || B.W <= 0)
        return false; // behind the eye
    const double AX = A.X / A.W, AY = A.Y / A.W, AD = A.D / A.W;
    const double DX = B.X / B.W - AX, DY = B.Y / B.W - AY, DD = B.D / B.W - AD;
    double T0 = 0, T1 = 1;
    if (!ClipAt(-DX, AX - Box.Left, T0, T1) || !ClipAt(DX, Box.Right - AX, T0, T1) ||
        !ClipAt(-DY, AY - Box.Top, T0, T1) || !ClipAt(DY, Box.Bottom - AY, T0, T1) ||
        !ClipAt(-DD, AD, T0, T1) || !ClipAt(DD, 1 - AD, T0, T1))
        return false;
    Depth = std::min(AD + T0 * DD, AD + T1 * DD);
    Distance = DistanceToPiece(AX + T0 * DX, AY + T0 * DY, AX + T1 * DX, AY + T1 * DY, Box.CenterX,
                               Box.CenterY);
    return true;
}

bool Nearer(const TPickHit& A, const TPickHit& B) {
    if (!B)
        return static_cast<bool>(A);
    if (!A)
        return false;
    if (A.Depth < B.Depth - DepthTie)
        return true;
    if (A.Depth > B.Depth + DepthTie)
        return false;
    return A.Distance < B.Distance;
}

// Calls ATest(k) for every segment k (ending at node k) that may touch the box: a segment
// whose two ends lie beyond the same edge of the box is left out. Projects each node once,
// in 32-bit floats, block by block into a small buffer on the stack.
template <class TTest>
void ScanCandidates(const TVector3f* P, std::int32_t N, const TWindowMapping& Map,
                    const TPickBox& Box, TTest&& ATest) {
    const float X0 = static_cast<float>(Map.X[0]), X1 = static_cast<float>(Map.X[1]),
                X2 = static_cast<float>(Map.X[2]), X3 = static_cast<float>(Map.X[3]);
    const float Y0 = static_cast<float>(Map.Y[0]), Y1 = static_cast<float>(Map.Y[1]),
                Y2 = static_cast<float>(Map.Y[2]), Y3 = static_cast<float>(Map.Y[3]);
    const float Left = static_cast<float>(Box.Left) - ScanSlack;
    const float Right = static_cast<float>(Box.Right) + ScanSlack;
    const float Top = static_cast<float>(Box.Top) - ScanSlack;
    const float Bottom = static_cast<float>(Box.Bottom) + ScanSlack;
    std::uint8_t Codes[BlockNodes];
    for (std::int32_t Base = 0; Base + 1 < N; Base += BlockNodes - 1) {
        const std::int32_t M = std::min(BlockNodes, N - Base);
        const TVector3f* Q = P + Base;
        for (std::int32_t I = 0; I < M; ++I) {
            const float X = X0 * Q[I].X + X1 * Q[I].Y + X2 * Q[I].Z + X3;
            const float Y = Y0 * Q[I].X + Y1 * Q[I].Y + Y2 * Q[I].Z + Y3;
            Codes[I] = static_cast<std::uint8_t>((X < Left) | ((X > Right) << 1) |
                                                 ((Y < Top) << 2) | ((Y > Bottom) << 3));
        }
        for (std::int32_t I = 1; I < M; ++I)
            if ((Codes[I - 1] & Codes[I]) == 0)
                ATest(Base + I);
    }
}

// False when the projection of the run's bounds misses the box (with the scan's slack).
bool ChunkMayHit(const TPickIndex::TChunk& AChunk, const TWindowMapping& Map, const TPickBox& Box) {
    const TVector3d Min(AChunk.Min), Max(AChunk.Max);
    const TVector3d C = (Min + Max) * 0.5, H = (Max - Min) * 0.5;
    auto Reaches = [&](const TRow& R, double Low, double High) {
        const double Mid = R[0] * C.X + R[1] * C.Y + R[2] * C.Z + R[3];
        const double Half =
            std::fabs(R[0]) * H.X + std::fabs(R[1]) * H.Y + std::fabs(R[2]) * H.Z + ScanSlack;
        return Mid + Half >= Low && Mid - Half <= High;
    };
    return Reaches(Map.X, Box.Left, Box.Right) && Reaches(Map.Y, Box.Top, Box.Bottom);
}

// Bounds of each run of ChunkNodes segments and of the whole object, into ASlot.
void Measure(const TGLNodes& Nodes, TPickIndex::TSlot& ASlot) {
    const std::int32_t N = Nodes.Count();
    std::vector<TVector3f> Scratch;
    ASlot.Chunks.clear();
    ASlot.ChunkFirst.clear();
    ASlot.Chunks.reserve(
        static_cast<std::size_t>((N - 1 + TPickIndex::ChunkNodes - 1) / TPickIndex::ChunkNodes));
    const TVector3f First0 = Nodes.Position(0);
    ASlot.Bounds = {First0, First0};
    for (std::int32_t First = 0; First + 1 < N; First += TPickIndex::ChunkNodes) {
        const std::int32_t Last = std::min(First + TPickIndex::ChunkNodes, N - 1);
        const TVector3f* P = Nodes.Positions(First, Last + 1, Scratch);
        float MinX = P[0].X, MinY = P[0].Y, MinZ = P[0].Z;
        float MaxX = MinX, MaxY = MinY, MaxZ = MinZ;
        for (std::int32_t I = 1; I <= Last - First; ++I) {
            MinX = std::min(MinX, P[I].X);
            MinY = std::min(MinY, P[I].Y);
            MinZ = std::min(MinZ, P[I].Z);
            MaxX = std::max(MaxX, P[I].X);
            MaxY = std::max(MaxY, P[I].Y);
            MaxZ = std::max(MaxZ, P[I].Z);
        }
        ASlot.Chunks.push_back({{MinX, MinY, MinZ}, {MaxX, MaxY, MaxZ}});
        TPickIndex::TChunk& B = ASlot.Bounds;
        B.Min = {std::min(B.Min.X, MinX), std::min(B.Min.Y, MinY), std::min(B.Min.Z, MinZ)};
        B.Max = {std::max(B.Max.X, MaxX), std::max(B.Max.Y, MaxY), std::max(B.Max.Z, MaxZ)};
    }
}

// The bounds of ALines' chunks from the simplified levels of its group, when they were built
// from it as it is: its pieces are its chunks, measured already. False otherwise.
bool MeasureFromLevels(const TGLLines& ALines, TPickIndex::TSlot& ASlot) {
    const auto* Group = dynamic_cast<const TGLDummyCube*>(ALines.Parent());
    const TRunLevels* Levels = Group ? Group->RunLevels().get() : nullptr;
    const std::int32_t R = Levels ? Levels->RunOf(ALines.Id()) : -1;
    if (R < 0 || !Levels->Matches(R, ALines))
        return false;
    ASlot.Chunks.clear();
    ASlot.ChunkFirst.clear();
    for (std::int32_t P = Levels->FirstPiece(R); P < Levels->EndPiece(R); ++P) {
        ASlot.Chunks.push_back({Levels->PieceMin(P), Levels->PieceMax(P)});
        ASlot.ChunkFirst.push_back(std::int32_t(Levels->PieceStart(P)));
    }
    ASlot.Bounds = {Levels->RunMin(R), Levels->RunMax(R)};
    return true;
}

// The nearest hit segment of ALines, its nodes mapped by AMap; ASlot, when given, lets the
// runs (and the whole object) that project away from the box go untested.
TPickHit TestLines(TGLLines& ALines, const TWindowMapping& Map, const TPickRect& ARect,
                   const TPickIndex::TSlot* ASlot) {
    TPickHit Best;
    const TGLNodes& Nodes = ALines.Nodes();
    const std::int32_t N = Nodes.Count();
    if (N < 2)
        return Best;
    const TPickBox Box = BoxOf(ARect, ALines.LineWidth());
    if (ASlot && Map.Affine && !ChunkMayHit(ASlot->Bounds, Map, Box))
        return Best;
    // The nodes tested: From and those after it, from P on.
    std::vector<TVector3f> Scratch;
    const TVector3f* P = nullptr;
    std::int32_t From = 0;
    auto Test = [&](std::int32_t K) {
        TPickHit Hit;
        if (!HitSegment(Project(Map, P[K - 1 - From]), Project(Map, P[K - From]), Box, Hit.Depth,
                        Hit.Distance))
            return;
        Hit.Lines = &ALines;
        Hit.Segment = K;
        if (Nearer(Hit, Best))
            Best = Hit;
    };
    if (Map.Affine && ASlot) {
        for (std::size_t K = 0; K < ASlot->Chunks.size(); ++K) {
            if (!ChunkMayHit(ASlot->Chunks[K], Map, Box))
                continue;
            const bool Listed = !ASlot->ChunkFirst.empty();
            From = Listed ? ASlot->ChunkFirst[K]
                          : static_cast<std::int32_t>(K) * TPickIndex::ChunkNodes;
            const std::int32_t Last =
                Listed ? (K + 1 < ASlot->ChunkFirst.size() ? ASlot->ChunkFirst[K + 1] : N - 1)
                       : std::min(From + TPickIndex::ChunkNodes, N - 1);
            P = Nodes.Positions(From, Last + 1, Scratch);
            ScanCandidates(P, Last - From + 1, Map, Box, [&](std::int32_t I) { Test(From + I); });
        }
        return Best;
    }
    P = Nodes.Positions(0, N, Scratch);
    if (Map.Affine) {
        ScanCandidates(P, N, Map, Box, Test);
    } else {
        for (std::int32_t K = 1; K < N; ++K)
            Test(K);
    }
    return Best;
}

// Walks AObject and everything under it in child order. ASlotOf(Lines, Shown) is called for
// every line object, shown or not, and gives its kept bounds or none; only shown (visible
// and pickable up to the root) objects are tested.
template <class TSlotOf>
void Walk(TGLBaseSceneObject& AObject, const TVector3d& AParentOffset, bool AParentShown,
          const TWindowMapping& ABase, const TPickRect& ARect, TSlotOf&& ASlotOf, bool AVisitHidden,
          TPickHit& ABest) {
    const bool Shown = AParentShown && AObject.Visible() && AObject.Pickable();
    if (!Shown && !AVisitHidden)
        return;
    const TVector3d Offset = AParentOffset + TVector3d(AObject.Position());
    if (auto* Lines = dynamic_cast<TGLLines*>(&AObject)) {
        const TPickIndex::TSlot* Slot = ASlotOf(*Lines, Shown);
        if (Shown) {
            const TPickHit Hit = TestLines(*Lines, Shifted(ABase, Offset), ARect, Slot);
            if (Nearer(Hit, ABest))
                ABest = Hit;
        }
    }
    for (std::int32_t I = 0; I < AObject.Count(); ++I)
        Walk(*AObject.Children(I), Offset, Shown, ABase, ARect, ASlotOf, AVisitHidden, ABest);
}

} // namespace

TPickView PickViewOf(const TGLSceneBuffer& ABuffer) {
    TPickView View;
    View.WorldToClip = Multiply(ABuffer.ProjectionMatrix(), ABuffer.ModelMatrix());
    const TViewport Port = ABuffer.Viewport();
    View.Width = Port.Width;
    View.Height = Port.Height;
    return View;
}

TPickRect PickRectAround(std::int32_t X, std::int32_t Y, std::int32_t ASensitivity) {
    // No screen is this large; the bound keeps the edges within 32 bits.
    const std::int32_t S = std::clamp(ASensitivity, 0, 1 << 20);
    return {X - S, Y - S, X + S, Y + S};
}

TPickHit PickNearestLines(TGLBaseSceneObject& ARoot, const TPickView& AView,
                          const TPickRect& ARect) {
    TPickHit Best;
    if (AView.Width <= 0 || AView.Height <= 0)
        return Best;
    const TVector3d Origin = ARoot.AbsolutePosition() - TVector3d(ARoot.Position());
    Walk(
        ARoot, Origin, true, MappingOf(AView), ARect,
        [](const TGLLines&, bool) -> const TPickIndex::TSlot* { return nullptr; }, false, Best);
    return Best;
}

const TPickIndex::TSlot& TPickIndex::SlotOf(const TGLLines& ALines, std::size_t AIndex,
                                            bool AMeasure) {
    if (AIndex >= FSlots.size())
        FSlots.resize(AIndex + 1);
    TSlot& S = FSlots[AIndex];
    const TGLNodes& Nodes = ALines.Nodes();
    if (S.Id != ALines.Id()) {
        S.Id = ALines.Id();
        S.Count = -1;
    }
    if (AMeasure && (S.Count != Nodes.Count() || S.Change != Nodes.PositionsChange())) {
        if (!MeasureFromLevels(ALines, S))
            Measure(Nodes, S);
        S.Count = Nodes.Count();
        S.Change = Nodes.PositionsChange();
    }
    return S;
}

TPickHit TPickIndex::PickNearestLines(TGLBaseSceneObject& ARoot, const TPickView& AView,
                                      const TPickRect& ARect) {
    TPickHit Best;
    if (AView.Width <= 0 || AView.Height <= 0)
        return Best;
    std::size_t Met = 0;
    auto SlotOf = [&](const TGLLines& L, bool Shown) -> const TSlot* {
        const TSlot& S = this->SlotOf(L, Met++, Shown && L.Nodes().Count() >= 2);
        return S.Count >= 2 ? &S : nullptr;
    };
    const TVector3d Origin = ARoot.AbsolutePosition() - TVector3d(ARoot.Position());
    Walk(ARoot, Origin, true, MappingOf(AView), ARect, SlotOf, true, Best);
    FSlots.resize(Met);
    return Best;
}

TPickHit PickNearestSegment(TGLLines& ALines, const TPickView& AView, const TPickRect& ARect) {
    if (AView.Width <= 0 || AView.Height <= 0)
        return {};
    return TestLines(ALines, Shifted(MappingOf(AView), ALines.AbsolutePosition()), ARect, nullptr);
}
