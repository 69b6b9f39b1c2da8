// Picking by geometry: which line object and which segment a click in the view hits.
#include "Picking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A view from above of the square 0..100 x 0..100 mm in a 100 x 100 pixel viewport: world x
// is client x, world y is 100 - client y, and a greater Z is nearer to the eye.
TPickView TopView() {
    TPickView View;
    View.WorldToClip = OrthoMatrix(0, 100, 0, 100, -1000, 1000);
    View.Width = 100;
    View.Height = 100;
    return View;
}

// The new object belongs to AParent; the tests keep the pointer to compare it with hits and to
// change its settings.
TGLLines* AddLines(TGLBaseSceneObject& AParent, const std::vector<TVector3f>& APoints,
                   float AWidth = 1) {
    auto* Lines = AParent.AddNewChild<TGLLines>();
    for (const TVector3f& P : APoints)
        Lines->Nodes().Add(P, 0);
    Lines->SetLineWidth(AWidth);
    return Lines;
}

// One line from A to B in world millimetres, its stroke width in pixels, and whether a click at
// (50, 50) with this sensitivity should hit it.
struct TStrokeCase {
    const char* Name;
    TVector3f A, B;
    float Width;
    std::int32_t Sensitivity;
    bool Hit;
};

} // namespace

// With sensitivity 0 the rectangle is the pixel itself, world y 49 to 50. A line at 48.4 stays
// below it, while one at 48.8 with width 1.5 reaches in. Sensitivity 2 adds two pixels on each
// side, so y starts at 47: 47.5 hits and 45.5 does not. The diagonal beside the corner keeps x + y
// = 96, while the nearest corner, (49, 48), has 97, which leaves a gap of about 0.7 pixel.
TEST(PickingGeometry, StrokeCountsWhenItPassesThroughTheRectangle) {
    // The click is on pixel (50, 50), whose centre is world (50.5, 49.5).
    const TStrokeCase Cases[] = {
        {"through the pixel's centre, sensitivity 0", {0, 49.5f, 0}, {100, 49.5f, 0}, 1, 0, true},
        {"on the pixel's lower edge", {0, 49.0f, 0}, {100, 49.0f, 0}, 1, 0, true},
        {"one pixel below, sensitivity 0", {0, 48.4f, 0}, {100, 48.4f, 0}, 1, 0, false},
        {"one pixel below, wider stroke", {0, 48.8f, 0}, {100, 48.8f, 0}, 1.5f, 0, true},
        {"two pixels below, sensitivity 2", {0, 47.5f, 0}, {100, 47.5f, 0}, 1, 2, true},
        {"four pixels below, sensitivity 2", {0, 45.5f, 0}, {100, 45.5f, 0}, 1, 2, false},
        {"diagonal across, both ends outside", {40, 40, 0}, {60, 60, 0}, 1, 0, true},
        {"diagonal passing beside the corner", {40, 56, 0}, {56, 40, 0}, 1, 1, false},
        {"ends short of the rectangle", {0, 49.5f, 0}, {45, 49.5f, 0}, 1, 2, false},
        {"ends inside the rectangle", {0, 49.5f, 0}, {50.5f, 49.5f, 0}, 1, 0, true},
        {"a point-like segment inside", {50.5f, 49.5f, 0}, {50.5f, 49.5f, 0}, 1, 0, true},
        {"negative sensitivity counts as 0", {0, 49.5f, 0}, {100, 49.5f, 0}, 1, -3, true},
        {"beyond the far plane", {0, 49.5f, -2000}, {100, 49.5f, -2000}, 1, 0, false},
    };
    for (const TStrokeCase& C : Cases) {
        TGLDummyCube Root;
        TGLLines* Lines = AddLines(Root, {C.A, C.B}, C.Width);
        const TPickHit Hit =
            PickNearestLines(Root, TopView(), PickRectAround(50, 50, C.Sensitivity));
        // A miss leaves Hit.Lines different from the only object in the scene, so one comparison
        // serves both outcomes.
        EXPECT_EQ(Hit.Lines == Lines, C.Hit) << C.Name;
    }
}

TEST(PickingGeometry, NearestDepthComesFirstWhateverTheOrder) {
    // Both lines cross the click, so only depth can decide. Swapping the order in which they are
    // added shows that the answer does not come from the order of the children.
    for (bool LowFirst : {true, false}) {
        TGLDummyCube Root;
        const std::vector<TVector3f> Low = {{0, 50, -5}, {100, 50, -5}};
        const std::vector<TVector3f> High = {{50, 0, 3}, {50, 100, 3}};
        TGLLines* A = AddLines(Root, LowFirst ? Low : High);
        TGLLines* B = AddLines(Root, LowFirst ? High : Low);
        const TPickHit Hit = PickNearestLines(Root, TopView(), PickRectAround(50, 50, 2));
        EXPECT_EQ(Hit.Lines, LowFirst ? B : A);
        // Z 0 lies midway between the near and far planes. On a depth scale from 0 to 1 the line
        // at Z 3 comes at about 0.4985 and the one at Z -5 at about 0.5025.
        EXPECT_LT(Hit.Depth, 0.5);
    }
}

TEST(PickingGeometry, EquallyNearHitsPreferTheOneUnderTheMouse) {
    TGLDummyCube Root;
    // Added first and also inside the rectangle, which covers world y 47 to 52, so taking the
    // first of two equally deep hits would give the wrong line.
    AddLines(Root, {{0, 51.5f, 0}, {100, 51.5f, 0}}); // two pixels above the click
    TGLLines* Under = AddLines(Root, {{0, 49.5f, 0}, {100, 49.5f, 0}});
    EXPECT_EQ(PickNearestLines(Root, TopView(), PickRectAround(50, 50, 2)).Lines, Under);
}

TEST(PickingGeometry, HiddenAndUnpickableObjectsAreNeverHit) {
    struct TCase {
        const char* Name;
        bool Visible, Pickable, ParentVisible, ParentPickable;
    };
    const TCase Cases[] = {
        {"hidden object", false, true, true, true},
        {"unpickable object", true, false, true, true},
        {"under a hidden group", true, true, false, true},
        {"under an unpickable group", true, true, true, false},
    };
    // Each case turns off one flag, on the object or on its group, and a group's flag has to hold
    // for what is under it.
    for (const TCase& C : Cases) {
        TGLDummyCube Root;
        auto* Group = Root.AddNewChild<TGLDummyCube>();
        Group->SetVisible(C.ParentVisible);
        Group->SetPickable(C.ParentPickable);
        TGLLines* Front = AddLines(*Group, {{0, 49.5f, 10}, {100, 49.5f, 10}});
        Front->SetVisible(C.Visible);
        Front->SetPickable(C.Pickable);
        TGLLines* Behind = AddLines(Root, {{0, 49.5f, -10}, {100, 49.5f, -10}});
        // Front is nearer and would win if it were tested. Getting Behind shows that a skipped
        // object does not block what lies below it.
        EXPECT_EQ(PickNearestLines(Root, TopView(), PickRectAround(50, 50, 0)).Lines, Behind)
            << C.Name;
        // With nothing else left to hit, the skipped object must not come back as a last resort.
        Behind->SetVisible(false);
        EXPECT_FALSE(PickNearestLines(Root, TopView(), PickRectAround(50, 50, 0))) << C.Name;
    }
}

TEST(PickingGeometry, FindsTheOneSegmentThroughTheRectangleOfALongRun) {
    // A zigzag far from the click, with one segment crossing it; the crossing segment is put
    // at the edges of the scan's blocks too.
    for (std::int32_t K : {1, 2, 1022, 1023, 1024, 1025, 2046, 2047, 2999}) {
        std::vector<TVector3f> Points;
        for (std::int32_t I = 0; I < 3000; ++I)
            Points.push_back({static_cast<float>(I % 2 ? 10 : 20), 90, 0});
        // Segment K joins nodes K - 1 and K, so segments are numbered from 1 by their end node.
        // Moving these two nodes makes a vertical line at x 50.5 from y 80 to 20, through the
        // click; the segments next to it go back to the zigzag and miss the pixel.
        Points[K - 1] = {50.5f, 80, 0};
        Points[K] = {50.5f, 20, 0};
        TGLDummyCube Root;
        TGLLines* Lines = AddLines(Root, Points);
        const TPickHit Hit = PickNearestLines(Root, TopView(), PickRectAround(50, 50, 0));
        EXPECT_EQ(Hit.Lines, Lines) << K;
        EXPECT_EQ(Hit.Segment, K) << K;
    }
}

TEST(PickingGeometry, NarrowsARunToTheSegmentUnderTheMouse) {
    TGLDummyCube Root;
    TGLLines* Run = AddLines(Root, {{10, 10, 0}, {10, 90, 0}, {90, 90, 0}, {90, 10, 0}});
    struct TCase {
        std::int32_t X, Y, Segment;
    };
    // Client y runs downwards: the click at (50, 10) is near world y 90 and meets the top side,
    // segment 2. The run is three sides of a square.
    for (const TCase& C : {TCase{10, 50, 1}, TCase{50, 10, 2}, TCase{89, 60, 3}}) {
        const TPickHit Hit = PickNearestSegment(*Run, TopView(), PickRectAround(C.X, C.Y, 2));
        EXPECT_EQ(Hit.Segment, C.Segment) << C.X << "," << C.Y;
    }
    // A click in the middle of the square misses, since only the strokes count and not the area
    // they surround.
    EXPECT_FALSE(PickNearestSegment(*Run, TopView(), PickRectAround(50, 50, 2)));
}

TEST(PickingGeometry, ObjectsAreTakenWhereTheirParentsPutThem) {
    TGLDummyCube Root;
    auto* Group = Root.AddNewChild<TGLDummyCube>();
    // The group's shift of 40 puts the line at 10.5 + 40 = 50.5 in the world. The second pick, at
    // x 10, makes sure it is not also found at its own unshifted coordinates.
    Group->SetPosition({40, 0, 0});
    TGLLines* Lines = AddLines(*Group, {{10.5f, 0, 0}, {10.5f, 100, 0}});
    EXPECT_EQ(PickNearestLines(Root, TopView(), PickRectAround(50, 50, 0)).Lines, Lines);
    EXPECT_FALSE(PickNearestLines(Root, TopView(), PickRectAround(10, 50, 1)));
}

TEST(PickingGeometry, UsesTheCameraOfASceneBuffer) {
    // The buffer's own matrices and viewport: a point projected by the buffer is hit there.
    TGLDummyCube Root;
    auto* Target = Root.AddNewChild<TGLDummyCube>();
    auto* Camera = Target->AddNewChild<TGLCamera>();
    Camera->SetTargetObject(Target);
    Camera->SetPosition({0, -500000, 0});
    Camera->SetUp({0, 0, 1});
    // The camera stands 500000 away from its target, so the depth of view has to reach beyond that
    // for the line to be seen at all.
    Camera->SetDepthOfView(1000000);
    TGLSceneBuffer Buffer(200, 120, Camera);
    TGLLines* Lines = AddLines(Root, {{-10, 0, -10}, {10, 0, 10}});
    const TVector3d P = Buffer.WorldToScreen(TVector3d(3, 0, 3));
    const auto X = static_cast<std::int32_t>(P.X);
    // WorldToScreen counts y from the bottom of the viewport and the pick rectangle from the top,
    // hence the flip.
    const auto Y = static_cast<std::int32_t>(Buffer.Height() - P.Y);
    EXPECT_EQ(PickNearestLines(Root, PickViewOf(Buffer), PickRectAround(X, Y, 0)).Lines, Lines);
    // Ten pixels to the right of a line at 45 degrees is about seven pixels away from it, well
    // beyond a sensitivity of 2.
    EXPECT_FALSE(PickNearestLines(Root, PickViewOf(Buffer), PickRectAround(X + 10, Y, 2)));
}

TEST(PickingGeometry, TheIndexAnswersAsTheFullScanDoes) {
    // A random walk of 5000 nodes and a few short runs, picked at many places with and
    // without the bounds of runs.
    TGLDummyCube Root;
    std::vector<TVector3f> Walk;
    std::uint32_t Seed = 12345;
    // A small generator of its own, so the walk is the same on every run. Unsigned overflow wraps
    // by definition, and the upper 24 bits divided by 2^24 give a value from 0 up to but not
    // including 1, times Scale.
    auto Next = [&Seed](float Scale) {
        Seed = Seed * 1664525u + 1013904223u;
        return Scale * static_cast<float>(Seed >> 8) / static_cast<float>(1u << 24);
    };
    TVector3f P{50, 50, 0};
    for (int I = 0; I < 5000; ++I) {
        // Each step moves x and y by up to 3 mm, held inside the view. The braces evaluate their
        // values from left to right, which keeps the order of the calls to Next fixed.
        P = {std::clamp(P.X + Next(6) - 3, 1.0f, 99.0f), std::clamp(P.Y + Next(6) - 3, 1.0f, 99.0f),
             Next(20) - 10};
        Walk.push_back(P);
    }
    AddLines(Root, Walk);
    for (int I = 0; I < 5; ++I)
        AddLines(Root, {{Next(100), Next(100), 5}, {Next(100), Next(100), 5}}, 1.5f);
    auto PicksAsTheFullTest = [&](TPickIndex& Index) {
        for (int Y = 0; Y < 100; Y += 3)
            for (int X = 0; X < 100; X += 3) {
                // X grows by 3, so X % 2 alternates between sensitivity 0 and 1 along a row.
                const TPickRect Rect = PickRectAround(X, Y, X % 2);
                const TPickHit Full = PickNearestLines(Root, TopView(), Rect);
                const TPickHit Fast = Index.PickNearestLines(Root, TopView(), Rect);
                // A failed ASSERT leaves only this lambda, so one index going wrong does not stop
                // the other from being checked.
                ASSERT_EQ(Fast.Lines, Full.Lines) << X << "," << Y;
                ASSERT_EQ(Fast.Segment, Full.Segment) << X << "," << Y;
            }
        EXPECT_EQ(Index.Count(), 6u);
    };
    TPickIndex Measured;
    PicksAsTheFullTest(Measured);
    // with simplified levels built, the index takes their piece bounds instead
    Root.SetRunLevels(std::make_shared<const TRunLevels>(TRunLevels::Build(Root, 0)));
    // A new index, so that no bounds measured by the first one can answer in place of the levels.
    TPickIndex FromLevels;
    PicksAsTheFullTest(FromLevels);
}

TEST(PickingGeometry, TheIndexFollowsChangedAndFreedObjects) {
    TGLDummyCube Root;
    std::vector<TVector3f> Line;
    for (int I = 0; I <= 400; ++I)
        Line.push_back({10 + I * 0.2f, 10, 0});
    // 401 nodes 0.2 mm apart, from x 10 to 90 at y 10; node 100 is at x 30.
    TGLLines* Lines = AddLines(Root, Line);
    TPickIndex Index;
    EXPECT_EQ(Index.PickNearestLines(Root, TopView(), PickRectAround(30, 89, 1)).Lines, Lines);
    EXPECT_FALSE(Index.PickNearestLines(Root, TopView(), PickRectAround(30, 50, 1)));
    // A node moved after the first pick is found where it is now.
    Lines->Nodes().SetPosition(100, {30.5f, 49.5f, 0});
    const TPickHit Hit = Index.PickNearestLines(Root, TopView(), PickRectAround(30, 50, 1));
    EXPECT_EQ(Hit.Lines, Lines);
    // The moved node ends segment 100 and starts segment 101, so both touch the click at the same
    // point and either is right.
    EXPECT_TRUE(Hit.Segment == 100 || Hit.Segment == 101);
    // Nodes added at the end too.
    Lines->Nodes().Add({90.5f, 20.5f, 0});
    // The new node has index 401, and its segment climbs from (90, 10) to (90.5, 20.5). The click
    // covers world y 14 to 15, where the line is at about x 90.2.
    EXPECT_EQ(Index.PickNearestLines(Root, TopView(), PickRectAround(90, 85, 0)).Segment, 401);
    // A freed object's bounds go at the next pick.
    Root.FreeChild(Lines);
    // This same click hit the moved node before, so a remembered entry for the freed object would
    // show up here. The count is read after the pick because that is when the index drops it.
    EXPECT_FALSE(Index.PickNearestLines(Root, TopView(), PickRectAround(30, 50, 1)));
    EXPECT_EQ(Index.Count(), 0u);
}
