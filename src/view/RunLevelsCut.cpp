// Levels of runs cut out of other runs, made from the levels of those: the pieces a new run
// covers whole keep their kept nodes, the pieces it covers in part keep theirs between the
// cut ends, and full detail next to an end where the level's would stray too far.
#include "RunLevels.h"

#include "PathDeviation.h"

#include <algorithm>
#include <exception>
#include <thread>

// Builds the levels of the cut runs piece by piece.
class TRunLevelsCutter {
public:
    TRunLevelsCutter(const TRunLevels& ABase, const TGLBaseSceneObject& ABaseParent,
                     std::int32_t ABaseFirst, TRunLevels& AOut)
        : B(ABase), FBaseParent(ABaseParent), FBaseFirst(ABaseFirst), L(AOut) {
        L.FFirstChild = B.FFirstChild;
        L.FRunFirstPiece.push_back(0);
        L.FLevels.resize(B.FLevels.size());
        for (std::size_t I = 0; I < B.FLevels.size(); ++I)
            L.FLevels[I].Deviation = B.FLevels[I].Deviation;
    }

    void AddRun(const TRunLevels::TCut& ACut, const TGLLines& ALines) {
        const std::uint32_t N = ACut.Last - ACut.First + 1;
        L.FRunIds.push_back(ALines.Id());
        L.FRunChanges.push_back(ALines.Nodes().PositionsChange());
        L.FRunNodes.push_back(N);
        L.FFullNodes += N;
        std::int32_t Pieces = 0;
        TVector3f Lo{}, Hi{};
        // From the piece the cut starts in to the one it ends in.
        const std::int32_t EndPiece = B.EndPiece(ACut.Run);
        const auto* Starts = B.FPieceStart.data();
        const auto First = std::int32_t(
            std::upper_bound(Starts + B.FirstPiece(ACut.Run), Starts + EndPiece, ACut.First) -
            Starts - 1);
        for (std::int32_t P = First; P < EndPiece && B.PieceStart(P) < ACut.Last; ++P) {
            const std::uint32_t Start = B.PieceStart(P);
            const std::uint32_t End =
                P + 1 < EndPiece ? B.PieceStart(P + 1) : B.FRunNodes[std::size_t(ACut.Run)] - 1;
            const std::uint32_t From = std::max(Start, ACut.First);
            const std::uint32_t To = std::min(End, ACut.Last);
            if (To <= From)
                continue; // no segment of the piece in the new run
            const bool Whole = From == Start && To == End;
            AddPiece(ACut, P, From, To, Whole, Pieces > 0);
            const std::size_t Q = L.FPieceMin.size() - 1;
            if (Pieces == 0) {
                Lo = L.FPieceMin[Q];
                Hi = L.FPieceMax[Q];
            }
            Include(Lo, Hi, L.FPieceMin[Q]);
            Include(Lo, Hi, L.FPieceMax[Q]);
            ++Pieces;
        }
        L.FRunMin.push_back(Lo);
        L.FRunMax.push_back(Hi);
        L.FRunFirstPiece.push_back(L.FRunFirstPiece.back() + Pieces);
        for (TRunLevels::TLevel& Level : L.FLevels)
            Level.RunEnd.push_back(static_cast<std::uint32_t>(Level.Nodes.size()));
    }

private:
    // The nodes AFrom .. ATo of the base run's piece AP as a piece of the new run.
    void AddPiece(const TRunLevels::TCut& ACut, std::int32_t AP, std::uint32_t AFrom,
                  std::uint32_t ATo, bool AWhole, bool AContinues) {
        L.FPieceStart.push_back(AFrom - ACut.First);
        const TVector3f* At = nullptr; // the full nodes AFrom .. ATo of a piece cut in part
        if (AWhole) {
            L.FPieceMin.push_back(B.PieceMin(AP));
            L.FPieceMax.push_back(B.PieceMax(AP));
        } else {
            const auto& Run =
                dynamic_cast<const TGLLines&>(*FBaseParent.Children(FBaseFirst + ACut.Run));
            At = Run.Nodes().Positions(std::int32_t(AFrom), std::int32_t(ATo + 1), FScratch);
            TVector3f Lo = At[0], Hi = At[0];
            for (std::uint32_t I = 1; I <= ATo - AFrom; ++I)
                Include(Lo, Hi, At[I]);
            L.FPieceMin.push_back(Lo);
            L.FPieceMax.push_back(Hi);
        }
        for (std::size_t I = 0; I < L.FLevels.size(); ++I) {
            TRunLevels::TLevel& Out = L.FLevels[I];
            Out.PieceFirst.push_back(
                static_cast<std::uint32_t>(Out.Nodes.size() - (AContinues ? 1 : 0)));
            const TRunLevels::TRange R =
                TRunLevels::LevelStretch(B.FLevels[I], B, ACut.Run, AP, AP);
            const auto* Kept = B.FLevels[I].Nodes.data();
            FKept.clear();
            if (AWhole) {
                FKept.assign(Kept + R.First, Kept + R.End);
            } else {
                FKept.push_back(AFrom);
                for (std::uint32_t K = R.First; K < R.End; ++K)
                    if (Kept[K] > AFrom && Kept[K] < ATo)
                        FKept.push_back(Kept[K]);
                FKept.push_back(ATo);
                KeepWithin(At, AFrom, float(B.FLevels[I].Deviation));
            }
            for (std::size_t K = AContinues ? 1 : 0; K < FKept.size(); ++K)
                Out.Nodes.push_back(FKept[K] - ACut.First);
        }
    }

    // The level's nodes between the cut ends stay within its deviation, and so do the full
    // nodes between them, but the new segments from a cut end to the first (or from the last)
    // of them need not: where a full node strays too far from such a segment, every full node
    // between its ends is kept. FKept holds the nodes kept, in ascending order; AAt the full
    // nodes from AFrom on.
    void KeepWithin(const TVector3f* AAt, std::uint32_t AFrom, float AEps) {
        const auto Strays = [&](std::uint32_t A, std::uint32_t Z) {
            return Farthest(AAt, A - AFrom, Z - AFrom).second > AEps * AEps;
        };
        const auto Fill = [&](std::size_t AGap) { // every node between FKept[AGap] and the next
            std::vector<std::uint32_t> All;
            for (std::uint32_t N = FKept[AGap] + 1; N < FKept[AGap + 1]; ++N)
                All.push_back(N);
            FKept.insert(FKept.begin() + std::ptrdiff_t(AGap) + 1, All.begin(), All.end());
        };
        const std::size_t Last = FKept.size() - 2; // the last gap
        if (Last > 0 && Strays(FKept[Last], FKept[Last + 1]))
            Fill(Last);
        if (Strays(FKept[0], FKept[1]))
            Fill(0);
    }

    static void Include(TVector3f& Lo, TVector3f& Hi, const TVector3f& P) {
        Lo = {std::min(Lo.X, P.X), std::min(Lo.Y, P.Y), std::min(Lo.Z, P.Z)};
        Hi = {std::max(Hi.X, P.X), std::max(Hi.Y, P.Y), std::max(Hi.Z, P.Z)};
    }

    const TRunLevels& B;
    const TGLBaseSceneObject& FBaseParent;
    std::int32_t FBaseFirst;
    TRunLevels& L;
    std::vector<TVector3f> FScratch;
    std::vector<std::uint32_t> FKept; // the nodes of a piece at one level, in the base run
};

namespace {

// The first cut of the second half of the cuts, by their nodes.
std::size_t HalfwayCut(const std::vector<TRunLevels::TCut>& ACuts) {
    std::uint64_t Total = 0;
    for (const TRunLevels::TCut& C : ACuts)
        Total += C.Last - C.First + 1;
    std::uint64_t Sum = 0;
    for (std::size_t K = 0; K < ACuts.size(); ++K) {
        Sum += ACuts[K].Last - ACuts[K].First + 1;
        if (2 * Sum >= Total)
            return K + 1;
    }
    return ACuts.size();
}

template <class TVector> void Append(TVector& ATo, const TVector& AFrom) {
    ATo.insert(ATo.end(), AFrom.begin(), AFrom.end());
}

} // namespace

// The levels of cuts AFrom .. ATo - 1 of ACuts.
void TRunLevels::CutPart(const TRunLevels& ABase, const TGLBaseSceneObject& ABaseParent,
                         std::int32_t ABaseFirst, const std::vector<TCut>& ACuts, std::size_t AFrom,
                         std::size_t ATo, const TGLBaseSceneObject& AParent, TRunLevels& AOut) {
    TRunLevelsCutter Cutter(ABase, ABaseParent, ABaseFirst, AOut);
    for (std::size_t K = AFrom; K < ATo; ++K)
        Cutter.AddRun(ACuts[K], dynamic_cast<const TGLLines&>(
                                    *AParent.Children(AOut.FFirstChild + std::int32_t(K))));
}

// The second half of ASecond's runs follows the runs of this one.
void TRunLevels::Join(const TRunLevels& ASecond) {
    const std::int32_t Pieces = FRunFirstPiece.back();
    Append(FRunIds, ASecond.FRunIds);
    Append(FRunChanges, ASecond.FRunChanges);
    Append(FRunNodes, ASecond.FRunNodes);
    for (std::size_t R = 1; R < ASecond.FRunFirstPiece.size(); ++R)
        FRunFirstPiece.push_back(ASecond.FRunFirstPiece[R] + Pieces);
    Append(FPieceStart, ASecond.FPieceStart);
    Append(FPieceMin, ASecond.FPieceMin);
    Append(FPieceMax, ASecond.FPieceMax);
    Append(FRunMin, ASecond.FRunMin);
    Append(FRunMax, ASecond.FRunMax);
    FFullNodes += ASecond.FFullNodes;
    for (std::size_t I = 0; I < FLevels.size(); ++I)
        FLevels[I].Append(ASecond.FLevels[I]);
}

// The two halves of the cuts (by nodes) are cut side by side, the second on a thread of its
// own, and then joined.
TRunLevels TRunLevels::Cut(const TRunLevels& ABase, const TGLBaseSceneObject& ABaseParent,
                           std::int32_t ABaseFirst, const std::vector<TCut>& ACuts,
                           const TGLBaseSceneObject& AParent) {
    TRunLevels Levels, Second;
    Levels.FLevels.resize(ABase.FLevels.size()); // with room for all, before the cutter
    for (std::size_t I = 0; I < ABase.FLevels.size(); ++I) {
        Levels.FLevels[I].Nodes.reserve(ABase.FLevels[I].Nodes.size());
        Levels.FLevels[I].RunEnd.reserve(ACuts.size());
    }
    const std::size_t Mid = HalfwayCut(ACuts);
    std::exception_ptr WorkerFailure;
    std::thread Worker([&] {
        try {
            CutPart(ABase, ABaseParent, ABaseFirst, ACuts, Mid, ACuts.size(), AParent, Second);
        } catch (...) {
            WorkerFailure = std::current_exception(); // raised again on this thread
        }
    });
    try {
        CutPart(ABase, ABaseParent, ABaseFirst, ACuts, 0, Mid, AParent, Levels);
    } catch (...) {
        Worker.join();
        throw;
    }
    Worker.join();
    if (WorkerFailure)
        std::rethrow_exception(WorkerFailure);
    Levels.Join(Second);
    return Levels;
}
