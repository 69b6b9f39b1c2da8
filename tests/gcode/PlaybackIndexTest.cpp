// The program in the machine's time: the tool's position at chosen moments of hand-computed
// programs, and stepping by move and by line.
#include "PlaybackIndex.h"
#include "SpeedProfile.h"
#include "gCodeReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr double A = 100;          // mm/s²
constexpr double Deviation = 0.01; // mm
constexpr double Feed = 10;        // mm/s, F600

struct TPlayed {
    TgCodeReader Reader;
    TPlaybackIndex Index;
};

std::unique_ptr<TPlayed> Play(const std::string& Program, double Acceleration = A) {
    auto P = std::make_unique<TPlayed>();
    P->Reader.LoadFromBytes(Program);
    P->Reader.SetMotionSettings({6000, Acceleration, Deviation});
    P->Reader.SetArcSegmentSize(0.5);
    P->Reader.Recognize();
    P->Index.Build(P->Reader.SharedPoints(), P->Reader.MotionRecord(), P->Reader.MotionSettings());
    return P;
}

void ExpectAt(const TPlaybackIndex& I, double T, double X, double Y, double Tolerance,
              const std::string& What) {
    const auto M = I.At(T);
    EXPECT_NEAR(M.X, X, Tolerance) << What << " at " << T;
    EXPECT_NEAR(M.Y, Y, Tolerance) << What << " at " << T;
}

// The speed of the tool around moment T, from the way it goes just before and just after.
double SpeedAround(const TPlaybackIndex& I, double T) {
    const double Dt = 1e-4;
    const auto M0 = I.At(T - Dt), M = I.At(T), M1 = I.At(T + Dt);
    return (std::hypot(M.X - M0.X, M.Y - M0.Y, M.Z - M0.Z) +
            std::hypot(M1.X - M.X, M1.Y - M.Y, M1.Z - M.Z)) /
           (2 * Dt);
}

} // namespace

TEST(PlaybackIndex, StraightLineSpeedsUpCruisesAndBrakes) {
    // 0.1 s and 0.5 mm up to 10 mm/s, 99 mm at 10 mm/s, 0.1 s and 0.5 mm down.
    const auto P = Play("G1 X100 F600\n");
    const TPlaybackIndex& I = P->Index;
    EXPECT_NEAR(I.Seconds(), 10.1, 1e-6);
    EXPECT_NEAR(I.Seconds(), P->Reader.RunTime().Seconds, 1e-6);
    const struct {
        double T, X;
    } Table[] = {{0, 0},     {0.05, 0.125},   {0.1, 0.5},  {5, 49.5},
                 {10, 99.5}, {10.05, 99.875}, {10.1, 100}, {50, 100}};
    for (const auto& C : Table)
        ExpectAt(I, C.T, C.X, 0, 1e-4, "straight line");
    EXPECT_NEAR(SpeedAround(I, 0.05), 5, 1e-3);
    EXPECT_NEAR(SpeedAround(I, 5), Feed, 1e-3);
}

TEST(PlaybackIndex, RightAngleCornerSlowsTheTool) {
    const auto P = Play("G1 X10 F600\nG1 Y10\n");
    const TPlaybackIndex& I = P->Index;
    // The junction speed of a right angle: a x deviation x sin45 / (1 - sin45).
    const double Sin45 = std::sqrt(0.5);
    const double Corner = std::sqrt(A * Deviation * Sin45 / (1 - Sin45));
    const double Up = Feed / A, UpLength = Feed * Feed / (2 * A);
    const double Down = (Feed - Corner) / A, DownLength = (Feed * Feed - Corner * Corner) / (2 * A);
    const double First = Up + (10 - UpLength - DownLength) / Feed + Down;
    EXPECT_NEAR(I.EndOf(0), First, 1e-5);
    EXPECT_NEAR(I.Seconds(), 2 * First, 1e-5); // the second leg mirrors the first
    EXPECT_NEAR(I.Seconds(), P->Reader.RunTime().Seconds, 1e-6);
    ExpectAt(I, First, 10, 0, 1e-4, "corner");
    ExpectAt(I, First + 0.01, 10, Corner * 0.01 + 0.5 * A * 1e-4, 1e-4, "after the corner");
    ExpectAt(I, First - 0.01, 10 - Corner * 0.01 - 0.5 * A * 1e-4, 0, 1e-4, "before the corner");
    EXPECT_NEAR(SpeedAround(I, First), Corner, 0.02);
    EXPECT_EQ(I.EntryAt(First), 0);
    EXPECT_EQ(I.EntryAt(First + 1e-3), 1);
}

TEST(PlaybackIndex, ArcIsRunSegmentBySegmentAtItsProfile) {
    // A half circle of radius 5 over (5, 5), with ramps and without: symmetric in time, so
    // at half time the tool is at its top; with no acceleration it runs at the feed all along.
    for (const double Acceleration : {0.0, A}) {
        const auto P = Play("G2 X10 Y0 I5 J0 F600\n", Acceleration);
        const TPlaybackIndex& I = P->Index;
        const std::string What = "arc, a = " + std::to_string(Acceleration);
        EXPECT_NEAR(I.Seconds(), P->Reader.RunTime().Seconds, 1e-6) << What;
        ExpectAt(I, I.Seconds() / 2, 5, 5, 0.01, What);
        ExpectAt(I, I.Seconds(), 10, 0, 1e-9, What);
        for (const double T : {0.3, 0.9, 1.4}) {
            const auto M = I.At(T);
            EXPECT_NEAR(std::hypot(M.X - 5, M.Y), 5, 0.01) << What << " at " << T;
        }
        if (Acceleration == 0) {
            EXPECT_NEAR(SpeedAround(I, 1), Feed, 1e-3) << What;
        }
    }
}

TEST(PlaybackIndex, LineTimesAgreeWithThePlanner) {
    const auto P = Play("G0 X5 Y5 Z2\nG1 Z-1 F300\nG2 X15 Y5 I5 J0\nM3 S1000\nG1 X20 Y9\n"
                        "G3 X20 Y9 I-2 J0 F900\nG0 Z5\n");
    const TPlaybackIndex& I = P->Index;
    const TPointsStorage& Points = P->Reader.Points();
    for (std::int32_t E = 0; E + 1 < Points.Count(); ++E)
        if (Points[E].Line() != Points[E + 1].Line()) {
            EXPECT_NEAR(I.EndOf(E), *P->Reader.RunTime().SecondsToLine(Points[E].Line()), 1e-4)
                << "line " << Points[E].Line();
        }
    for (std::int32_t E = 1; E < Points.Count(); ++E)
        EXPECT_LE(I.StartOf(E), I.EndOf(E));
}

TEST(PlaybackIndex, SteppingByMoveAndByLine) {
    // Line 1 holds no motion and takes no time; line 3 is an arc of many moves.
    const auto P = Play("G0 X1\nM3 S1000\nG1 X2 F600\nG2 X4 Y0 I1 J0\nG1 Y5\n");
    const TPlaybackIndex& I = P->Index;
    const TPointsStorage& Points = P->Reader.Points();
    // Forward by move: every move that takes time, in order, up to the end, which stays.
    double T = 0;
    int Moves = 0;
    for (double Next; (Next = I.NextMove(T)) > T; T = Next) {
        const std::int32_t E = I.EntryAt(Next);
        EXPECT_TRUE(Points[E].IsCoordinate());
        EXPECT_DOUBLE_EQ(Next, I.EndOf(E));
        EXPECT_GT(I.EndOf(E), I.StartOf(E));
        EXPECT_DOUBLE_EQ(I.PreviousMove(Next), T) << "back by one move";
        ++Moves;
    }
    EXPECT_DOUBLE_EQ(T, I.Seconds());
    EXPECT_EQ(Moves, Points.Count() - 1); // all but the machine function
    // By line, forward then back: the ends of the lines with motion.
    std::vector<std::int32_t> Lines;
    for (T = 0; I.NextLine(T) > T;) {
        T = I.NextLine(T);
        Lines.push_back(Points[I.EntryAt(T)].Line());
    }
    EXPECT_EQ(Lines, (std::vector<std::int32_t>{0, 2, 3, 4}));
    std::vector<std::int32_t> Back;
    for (; T > 0; T = I.PreviousLine(T))
        Back.push_back(Points[I.EntryAt(T)].Line());
    EXPECT_EQ(Back, (std::vector<std::int32_t>{4, 3, 2, 0}));
    // From the middle of the arc a line back goes to the arc's start, a line on to its end.
    const double Mid = 0.5 * (I.EndOf(2) + I.Seconds() - 0.5);
    ASSERT_EQ(Points[I.EntryAt(Mid)].Line(), 3);
    EXPECT_DOUBLE_EQ(I.PreviousLine(Mid), I.EndOf(2));
    EXPECT_EQ(Points[I.EntryAt(I.NextLine(Mid))].Line(), 3);
    EXPECT_EQ(Points[I.EntryAt(I.NextLine(I.NextLine(Mid)))].Line(), 4);
}

TEST(PlaybackIndex, SeekingBackAndForthGivesTheSamePlaces) {
    const auto P = Play("G1 X10 Y3 F600\nG2 X20 Y3 I5 J0\nG1 Z-2 F100\nG0 X0 Y0 Z5\n");
    const TPlaybackIndex& I = P->Index;
    const double Moments[] = {0.7, 3.2, 0.1, I.Seconds(), 2.5, 0, 3.2, 0.7};
    std::vector<TPlaybackIndex::TMoment> First;
    for (const double T : Moments)
        First.push_back(I.At(T));
    for (std::size_t K = std::size(Moments); K-- > 0;) {
        const auto M = I.At(Moments[K]);
        EXPECT_EQ(M.Entry, First[K].Entry);
        EXPECT_EQ(M.X, First[K].X);
        EXPECT_EQ(M.Y, First[K].Y);
        EXPECT_EQ(M.Z, First[K].Z);
    }
    // The path is continuous: no jump between moments close by, even across entries.
    for (double T = 0; T < I.Seconds(); T += 0.001) {
        const auto M0 = I.At(T), M1 = I.At(T + 0.001);
        EXPECT_LT(std::hypot(M1.X - M0.X, M1.Y - M0.Y, M1.Z - M0.Z), 0.11) << "at " << T;
    }
}

TEST(PlaybackIndex, CuttingBeforeAFeedRatePlaysAtTheFixedRate) {
    const auto P = Play("G1 X10\nG1 X20 F600\n");
    const TPlaybackIndex& I = P->Index;
    EXPECT_TRUE(I.Untimed(0));
    EXPECT_FALSE(I.Untimed(1));
    EXPECT_NEAR(I.EndOf(0), 10 / TPlaybackIndex::UntimedSpeed, 1e-5);
    EXPECT_TRUE(I.At(0.3).Untimed);
    ExpectAt(I, 0.3, 0.3 * TPlaybackIndex::UntimedSpeed, 0, 1e-4, "untimed");
    EXPECT_NEAR(I.Seconds() - I.EndOf(0), P->Reader.RunTime().Seconds, 1e-5);
}

TEST(PlaybackIndex, EmptyProgram) {
    TPlaybackIndex I;
    EXPECT_EQ(I.Seconds(), 0);
    EXPECT_EQ(I.At(3).Entry, -1);
    EXPECT_EQ(I.NextMove(0), 0);
    EXPECT_EQ(I.PreviousLine(0), 0);
}

TEST(SpeedProfile, LastingFindsTheTopSpeedOfAPlannedProfile) {
    const struct {
        double Length, V0, V1, Speed;
    } Table[] = {{100, 0, 0, 10}, {0.2, 0, 0, 10}, {5, 3, 1, 10}, {5, 10, 10, 10}, {1, 4, 9, 9}};
    for (const auto& C : Table) {
        const auto Planned = TSpeedProfile::Planned(C.Length, C.V0, C.V1, C.Speed, A);
        const auto Found = TSpeedProfile::Lasting(C.Length, C.V0, C.V1, Planned.Seconds(), A);
        EXPECT_NEAR(Found.Top, Planned.Top, 1e-6) << C.Length << " " << C.V0 << " " << C.V1;
        for (double S = 0; S <= C.Length; S += C.Length / 7)
            EXPECT_NEAR(Found.DistanceAt(Planned.TimeAt(S)), S, 1e-6);
    }
}
