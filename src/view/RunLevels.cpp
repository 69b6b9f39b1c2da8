#include "RunLevels.h"

#include "PathDeviation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <future>
#include <thread>
#include <utility>

namespace {

// Tolerances tried, as fractions of the extent's diagonal: 2^-First, 2^-(First - Step), ...
// down to 2^-Last. The finest serves views zoomed in far; the coarsest a path that fills a
// thumbnail.
constexpr int FirstTolerance = 12;
constexpr int LastTolerance = 4;
constexpr int ToleranceStep = 2;
// A level is simplified from one whose deviation is at most this share of its own, so the
// work shrinks from level to level while the deviations stay on target: an arc's chords
// grow with the square root of the deviation, so a base much finer than its target still
// leaves most of its nodes to drop.
constexpr double BaseShare = 1.0 / 16;
// A level is kept only when it has at most this share of the nodes of the level before it,
// so the levels together never hold much more than the first of them. A level is simplified
// only when a trial on every SampleStep-th piece says it would be kept and would drop at
// least MinDropShare of its base's nodes: a level that would be thrown away costs no more
// than its trial.
constexpr double KeepShare = 0.75;
constexpr double MinDropShare = 0.3;
constexpr std::int32_t SampleStep = 16;
constexpr std::int64_t TickNodes = 1 << 18;
constexpr int TickWaitMs = 20; // the tick's period while the other thread finishes

// Greedy simplification: from each kept node the path is followed as far as every node
// passed stays within AEps of the straight segment to the node reached, but at most
// MaxSpan nodes; that node is kept and the walk goes on from it. Every dropped node is
// checked against the segment that replaces it, so the deviation is bounded. The span is
// found by doubling and then halving, so the cost stays near linear: a path that will not
// simplify gives up after one check per node.
class TSimplifier {
public:
    static constexpr std::uint32_t MaxSpan = 64;

    // Appends to AOut the indices (AIndex of the local ones) of the nodes kept.
    template <class TOut, class TIndex>
    void Run(const TVector3f* In, std::uint32_t N, float AEps, bool ASkipFirst, TOut& AOut,
             const TIndex& AIndex) {
        const float Eps2 = AEps * AEps;
        const auto Fits = [&](std::uint32_t A, std::uint32_t E) {
            return Farthest(In, A, E).second <= Eps2;
        };
        if (!ASkipFirst)
            AOut.push_back(AIndex(0));
        std::uint32_t A = 0;
        while (A + 1 < N) {
            const std::uint32_t Limit = std::min(MaxSpan, N - 1 - A);
            std::uint32_t Good = 1, Bad = Limit + 1; // spans known to fit and not to
            for (std::uint32_t S = 2; Good < Limit; S = std::min(2 * S, Limit)) {
                if (!Fits(A, A + S)) {
                    Bad = S;
                    break;
                }
                Good = S;
            }
            while (Bad - Good > 1) {
                const std::uint32_t Mid = (Good + Bad) / 2;
                (Fits(A, A + Mid) ? Good : Bad) = Mid;
            }
            A += Good;
            AOut.push_back(AIndex(A));
        }
    }
};

} // namespace

// Builds the pieces and then the levels, each simplified from the one before it; the
// deviations add up along the chain.
class TRunLevelsBuilder {
public:
    TRunLevelsBuilder(TRunLevels& ALevels, const std::function<void()>& ATick)
        : L(ALevels), FTick(ATick) {}

    void CollectRuns(const TGLBaseSceneObject& AParent, std::int32_t AFirstChild) {
        L.FFirstChild = AFirstChild;
        L.FRunFirstPiece.push_back(0);
        std::int64_t Done = 0;
        for (std::int32_t I = AFirstChild; I < AParent.Count(); ++I) {
            const auto* Lines = dynamic_cast<const TGLLines*>(AParent.Children(I));
            if (!Lines)
                break;
            FRuns.push_back(Lines);
            AddRun(*Lines, Done);
        }
    }

    void BuildLevels() {
        const double Diagonal = ExtentDiagonal();
        if (!(Diagonal > 0) || !std::isfinite(Diagonal))
            return;
        TRunLevels::TLevel Last; // the last one made and not kept, if any
        double Kept = double(L.FFullNodes);
        for (int K = FirstTolerance; K >= LastTolerance; K -= ToleranceStep) {
            const double Target = std::ldexp(Diagonal, -K);
            const TRunLevels::TLevel* Base = BaseFor(Target, Last);
            auto Eps = float(Target - (Base ? Base->Deviation : 0));
            double Share = KeptShareEstimate(Base, Eps);
            if (Base && Share > 1 - MinDropShare) {
                Base = nullptr; // the base's own deviation leaves too little: start afresh
                Eps = float(Target);
                Share = KeptShareEstimate(Base, Eps);
            }
            if (Share > 1 - MinDropShare || Share * double(BaseNodes(Base)) > KeepShare * Kept)
                continue;
            TRunLevels::TLevel Next = Simplify(Base, Eps, Share);
            Next.Deviation = Target;
            if (double(Next.Nodes.size()) <= KeepShare * Kept) {
                Kept = double(Next.Nodes.size());
                Next.Nodes.shrink_to_fit(); // made with room to spare
                L.FLevels.push_back(std::move(Next));
                Last = {};
            } else {
                Last = std::move(Next);
            }
        }
    }

private:
    // A level to simplify further for a level of deviation ATarget: the coarsest one made so
    // far whose own deviation is small beside ATarget (their deviations add up), else the
    // runs' own nodes (nullptr).
    const TRunLevels::TLevel* BaseFor(double ATarget, const TRunLevels::TLevel& ALast) const {
        const TRunLevels::TLevel* Base = nullptr;
        for (const TRunLevels::TLevel& Level : L.FLevels)
            if (Level.Deviation <= ATarget * BaseShare)
                Base = &Level;
        if (!ALast.RunEnd.empty() && ALast.Deviation <= ATarget * BaseShare &&
            (!Base || ALast.Deviation > Base->Deviation))
            Base = &ALast;
        return Base;
    }

    // ADone: nodes measured since the last tick, counted on; a run of millions of nodes ticks
    // as it goes.
    void AddRun(const TGLLines& ALines, std::int64_t& ADone) {
        const TGLNodes& Nodes = ALines.Nodes();
        const std::uint32_t N = static_cast<std::uint32_t>(Nodes.Count());
        L.FRunIds.push_back(ALines.Id());
        L.FRunChanges.push_back(Nodes.PositionsChange());
        L.FRunNodes.push_back(N);
        L.FFullNodes += N;
        const std::uint32_t Segments = N > 1 ? N - 1 : 0;
        const std::uint32_t S = TRunLevels::PieceSegments;
        const std::uint32_t Pieces = std::max<std::uint32_t>(1, (Segments + S - 1) / S);
        TVector3f RunLo{}, RunHi{};
        for (std::uint32_t P = 0; P < Pieces; ++P) {
            const std::uint32_t First = P * S, Last = std::min(First + S, N ? N - 1 : 0);
            const std::uint32_t End = std::min(Last + 1, N);
            const TVector3f* At =
                Nodes.Positions(std::int32_t(First), std::int32_t(End), FMeasureScratch);
            TVector3f Lo = N ? At[0] : TVector3f{}, Hi = Lo;
            for (std::uint32_t I = 1; First + I < End; ++I)
                Include(Lo, Hi, At[I]);
            L.FPieceStart.push_back(First);
            L.FPieceMin.push_back(Lo);
            L.FPieceMax.push_back(Hi);
            ADone += End - First;
            if (FTick && ADone >= TickNodes) {
                FTick();
                ADone = 0;
            }
            if (P == 0) {
                RunLo = Lo;
                RunHi = Hi;
            }
            Include(RunLo, RunHi, Lo);
            Include(RunLo, RunHi, Hi);
        }
        L.FRunMin.push_back(RunLo);
        L.FRunMax.push_back(RunHi);
        L.FRunFirstPiece.push_back(L.FRunFirstPiece.back() + static_cast<std::int32_t>(Pieces));
    }

    static void Include(TVector3f& Lo, TVector3f& Hi, const TVector3f& P) {
        Lo = {std::min(Lo.X, P.X), std::min(Lo.Y, P.Y), std::min(Lo.Z, P.Z)};
        Hi = {std::max(Hi.X, P.X), std::max(Hi.Y, P.Y), std::max(Hi.Z, P.Z)};
    }

    double ExtentDiagonal() const {
        if (FRuns.empty())
            return 0;
        TVector3f Lo = L.FRunMin.front(), Hi = L.FRunMax.front();
        for (std::size_t R = 0; R < FRuns.size(); ++R) {
            Include(Lo, Hi, L.FRunMin[R]);
            Include(Lo, Hi, L.FRunMax[R]);
        }
        return Length(TVector3d(Hi) - TVector3d(Lo));
    }

    // The node positions of piece P of run R at ABase (nullptr: the run's own nodes), with the
    // index in the run of the first (at full detail) or the level's range (else). A level's
    // positions are gathered into AScratch.
    struct TPiece {
        const TVector3f* Positions;
        std::uint32_t Count;
        std::uint32_t First;
    };
    TPiece PieceNodes(const TRunLevels::TLevel* ABase, std::int32_t R, std::int32_t P,
                      std::vector<TVector3f>& AScratch) const {
        const TGLNodes& Run = FRuns[R]->Nodes();
        if (!ABase) {
            const TRunLevels::TRange Range = L.Stretch(-1, R, P, P);
            return {Run.Positions(std::int32_t(Range.First), std::int32_t(Range.End), AScratch),
                    Range.End - Range.First, Range.First};
        }
        const TRunLevels::TRange Range = TRunLevels::LevelStretch(*ABase, L, R, P, P);
        AScratch.resize(Range.End - Range.First);
        Run.Gather(ABase->Nodes.data() + Range.First, Range.End - Range.First, AScratch.data());
        return {AScratch.data(), Range.End - Range.First, Range.First};
    }

    // The share of ABase's nodes that simplifying within AEps would keep, from a trial on every
    // SampleStep-th piece (1 when there is nothing to sample).
    double KeptShareEstimate(const TRunLevels::TLevel* ABase, float AEps) {
        std::int64_t Sampled = 0, SinceTick = 0;
        std::vector<TVector3f> Scratch;
        FTrialNodes.clear();
        for (std::int32_t R = 0; R < static_cast<std::int32_t>(FRuns.size()); ++R) {
            const std::int32_t End = L.EndPiece(R);
            for (std::int32_t P = L.FirstPiece(R); P < End; ++P) {
                if (P % SampleStep != 0)
                    continue;
                const auto [Nodes, N, First] = PieceNodes(ABase, R, P, Scratch);
                // Counted as the level counts them: a piece that continues its run shares
                // its first node with the piece before it.
                const bool Continues = P > L.FirstPiece(R);
                if (N > 0)
                    FSimplifier.Run(Nodes, N, AEps, Continues, FTrialNodes,
                                    [](std::uint32_t) { return 0u; });
                Sampled += Continues ? N - 1 : N;
                SinceTick += N;
                if (FTick && SinceTick >= TickNodes) {
                    FTick();
                    SinceTick = 0;
                }
            }
        }
        return Sampled ? double(FTrialNodes.size()) / double(Sampled) : 1;
    }

    // The two halves of the runs (by nodes) are simplified side by side, the second on a
    // thread of its own, and then joined. AShare: the share of the base's nodes the trial
    // expects to be kept.
    TRunLevels::TLevel Simplify(const TRunLevels::TLevel* ABase, float AEps, double AShare) {
        const std::int32_t Runs = static_cast<std::int32_t>(FRuns.size());
        const std::int32_t Mid = HalfwayRun(ABase);
        TRunLevels::TLevel Out, Second;
        // Room for the nodes expected and some more, so that the levels seldom move while they
        // grow: the memory made resident for them is what they will hold, not all the base's.
        const std::size_t Expected = ExpectedNodes(ABase, AShare);
        Out.Nodes.reserve(Expected);
        Out.PieceFirst.reserve(L.FPieceMin.size());
        Out.RunEnd.reserve(FRuns.size());
        std::exception_ptr WorkerFailure;
        std::promise<void> WorkerDone;
        std::thread Worker([&] {
            try {
                TSimplifier Own;
                Second.Nodes.reserve(Expected / 2);
                SimplifyRuns(ABase, AEps, Mid, Runs, Own, {}, Second);
            } catch (...) {
                WorkerFailure = std::current_exception(); // raised again on this thread
            }
            WorkerDone.set_value();
        });
        try {
            SimplifyRuns(ABase, AEps, 0, Mid, FSimplifier, FTick, Out);
        } catch (...) {
            Worker.join();
            throw;
        }
        // The window keeps answering while the other half is finished.
        const std::future<void> Done = WorkerDone.get_future();
        while (Done.wait_for(std::chrono::milliseconds(TickWaitMs)) != std::future_status::ready)
            if (FTick)
                FTick();
        Worker.join();
        if (WorkerFailure)
            std::rethrow_exception(WorkerFailure);
        Out.Append(Second);
        return Out;
    }

    std::size_t ExpectedNodes(const TRunLevels::TLevel* ABase, double AShare) const {
        constexpr double Margin = 1.25;
        constexpr std::size_t Slack = 4096;
        const std::size_t Base = BaseNodes(ABase);
        const double Expected = std::min(1.0, AShare * Margin) * double(Base);
        return std::min(Base, static_cast<std::size_t>(Expected) + Slack);
    }

    std::size_t BaseNodes(const TRunLevels::TLevel* ABase) const {
        return ABase ? ABase->Nodes.size() : static_cast<std::size_t>(L.FFullNodes);
    }

    // The first run of the second half of the nodes at ABase.
    std::int32_t HalfwayRun(const TRunLevels::TLevel* ABase) const {
        const std::int32_t Runs = static_cast<std::int32_t>(FRuns.size());
        const std::uint64_t Total = BaseNodes(ABase);
        std::uint64_t Sum = 0;
        for (std::int32_t R = 0; R < Runs; ++R) {
            Sum += ABase ? (ABase->RunEnd[R] - (R ? ABase->RunEnd[R - 1] : 0)) : L.FRunNodes[R];
            if (2 * Sum >= Total)
                return R + 1;
        }
        return Runs;
    }

    void SimplifyRuns(const TRunLevels::TLevel* ABase, float AEps, std::int32_t AFrom,
                      std::int32_t ATo, TSimplifier& ASimplifier,
                      const std::function<void()>& ATick, TRunLevels::TLevel& AOut) const {
        std::int64_t Done = 0;
        std::vector<TVector3f> Scratch;
        for (std::int32_t R = AFrom; R < ATo; ++R) {
            for (std::int32_t P = L.FirstPiece(R); P < L.EndPiece(R); ++P) {
                const auto [Nodes, N, First] = PieceNodes(ABase, R, P, Scratch);
                const bool Continues = P > L.FirstPiece(R);
                AOut.PieceFirst.push_back(
                    static_cast<std::uint32_t>(AOut.Nodes.size() - (Continues ? 1 : 0)));
                const auto Index = [ABase, First = First](std::uint32_t K) {
                    return ABase ? ABase->Nodes[First + K] : First + K;
                };
                if (N > 0)
                    ASimplifier.Run(Nodes, N, AEps, Continues, AOut.Nodes, Index);
                Done += N;
                if (ATick && Done >= TickNodes) {
                    ATick();
                    Done = 0;
                }
            }
            AOut.RunEnd.push_back(static_cast<std::uint32_t>(AOut.Nodes.size()));
        }
    }

    TRunLevels& L;
    const std::function<void()>& FTick;
    std::vector<const TGLLines*> FRuns;
    std::vector<TVector3f> FMeasureScratch; // positions of the piece being measured
    std::vector<std::uint32_t> FTrialNodes; // the nodes a trial keeps (only counted)
    TSimplifier FSimplifier;
};

void TRunLevels::TLevel::Append(const TLevel& AMore) {
    const auto Shift = static_cast<std::uint32_t>(Nodes.size());
    Nodes.insert(Nodes.end(), AMore.Nodes.begin(), AMore.Nodes.end()); // indices within runs
    for (const std::uint32_t V : AMore.PieceFirst)
        PieceFirst.push_back(V + Shift);
    for (const std::uint32_t V : AMore.RunEnd)
        RunEnd.push_back(V + Shift);
}

TRunLevels TRunLevels::Build(const TGLBaseSceneObject& AParent, std::int32_t AFirstChild,
                             const std::function<void()>& ATick) {
    TRunLevels Levels;
    TRunLevelsBuilder Builder(Levels, ATick);
    Builder.CollectRuns(AParent, AFirstChild);
    Builder.BuildLevels();
    return Levels;
}

std::int32_t TRunLevels::CoarsestWithin(double AMaxDeviation) const {
    std::int32_t Best = -1;
    for (std::int32_t I = 0; I < LevelCount(); ++I)
        if (FLevels[I].Deviation <= AMaxDeviation)
            Best = I;
    return Best;
}

std::int64_t TRunLevels::NodeCount(std::int32_t I) const {
    return I < 0 ? FFullNodes : static_cast<std::int64_t>(FLevels[I].Nodes.size());
}

TRunLevels::TRange TRunLevels::Stretch(std::int32_t I, std::int32_t ARun, std::int32_t APiece,
                                       std::int32_t ALastPiece) const {
    if (I < 0) {
        const bool ToRunEnd = ALastPiece + 1 >= EndPiece(ARun);
        const std::uint32_t End = ToRunEnd ? FRunNodes[ARun] : FPieceStart[ALastPiece + 1] + 1;
        return {FPieceStart[APiece], End};
    }
    return LevelStretch(FLevels[I], *this, ARun, APiece, ALastPiece);
}

TRunLevels::TRange TRunLevels::LevelStretch(const TLevel& ALevel, const TRunLevels& ARuns,
                                            std::int32_t ARun, std::int32_t APiece,
                                            std::int32_t ALastPiece) {
    const bool ToRunEnd = ALastPiece + 1 >= ARuns.EndPiece(ARun);
    return {ALevel.PieceFirst[APiece],
            ToRunEnd ? ALevel.RunEnd[ARun] : ALevel.PieceFirst[ALastPiece + 1] + 1};
}

std::int32_t TRunLevels::RunOf(std::uint64_t AId) const {
    // The runs were made one after another, so their ids grow.
    const auto It = std::lower_bound(FRunIds.begin(), FRunIds.end(), AId);
    return It != FRunIds.end() && *It == AId ? std::int32_t(It - FRunIds.begin()) : -1;
}

void TRunLevels::LevelPositions(const TGLBaseSceneObject& AParent, std::int32_t I,
                                std::uint32_t AFrom, std::uint32_t ATo, TVector3f* AOut) const {
    const TLevel& Level = FLevels[I];
    auto R =
        std::upper_bound(Level.RunEnd.begin(), Level.RunEnd.end(), AFrom) - Level.RunEnd.begin();
    for (std::uint32_t J = AFrom; J < ATo; ++R) {
        const auto& Run = dynamic_cast<const TGLLines&>(*AParent.Children(FFirstChild + R));
        const std::uint32_t End = std::min(ATo, Level.RunEnd[R]);
        Run.Nodes().Gather(Level.Nodes.data() + J, End - J, AOut);
        AOut += End - J;
        J = End;
    }
}

std::size_t TRunLevels::MemoryBytes() const {
    std::size_t Bytes =
        (FRunIds.capacity() + FRunChanges.capacity()) * sizeof(std::uint64_t) +
        FRunNodes.capacity() * sizeof(std::uint32_t) +
        FRunFirstPiece.capacity() * sizeof(std::int32_t) +
        FPieceStart.capacity() * sizeof(std::uint32_t) +
        (FPieceMin.capacity() + FPieceMax.capacity() + FRunMin.capacity() + FRunMax.capacity()) *
            sizeof(TVector3f);
    for (const TLevel& Level : FLevels)
        Bytes += Level.Nodes.capacity() * sizeof(std::uint32_t) +
                 (Level.PieceFirst.capacity() + Level.RunEnd.capacity()) * sizeof(std::uint32_t);
    return Bytes;
}
