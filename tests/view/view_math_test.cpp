// The camera without a window: projection, conversions, standard views and their fit, zoom,
// turning, panning, the mouse-to-plane mapping, the axis arrows and the bounding box.
#include "Bounds.h"
#include "StandardViews.h"
#include "ToolpathScene.h"
#include "ViewMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A scene with one path through the given points under scDCMain, seen in a W x H view.
struct TViewFixture {
    TToolpathScene Scene;
    TGLSceneBuffer Buffer;
    TBounds Bounds;

    TViewFixture(int W, int H, const std::vector<TVector3f>& Path) : Buffer(W, H, Scene.scCamera) {
        auto* Lines = Scene.scDCMain->AddNewChild<TGLLines>();
        for (const TVector3f& P : Path)
            Lines->Nodes().Add(P);
    }
    T3DMode Show(T3DView V, int ArrowsSize = 5) {
        return SetView(Scene, Buffer, V, ArrowsSize, Bounds);
    }
    TVector3d ViewDirection() const { // from the target to the camera
        return Normalize(Scene.scCamera->AbsolutePosition() - Scene.scCamera->TargetPosition());
    }
    // The projected extent of the bounding box in pixels.
    void BoxExtent(double& Dx, double& Dy) const {
        double X0 = 1e300, X1 = -1e300, Y0 = 1e300, Y1 = -1e300;
        for (int I = 0; I < 8; ++I) {
            const TVector3d C{(I & 1 ? 0.5 : -0.5) * Bounds.Width,
                              (I & 2 ? 0.5 : -0.5) * Bounds.Height,
                              (I & 4 ? 0.5 : -0.5) * Bounds.Depth};
            const TVector3d P = Buffer.WorldToScreen(Scene.scDCExtents->LocalToAbsolute(C));
            X0 = std::min(X0, P.X), X1 = std::max(X1, P.X);
            Y0 = std::min(Y0, P.Y), Y1 = std::max(Y1, P.Y);
        }
        Dx = X1 - X0;
        Dy = Y1 - Y0;
    }
};

const std::vector<TVector3f> SamplePath = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, -20}};

void ExpectNear(const TVector3d& A, const TVector3d& B, double Tol, const char* What) {
    EXPECT_NEAR(A.X, B.X, Tol) << What;
    EXPECT_NEAR(A.Y, B.Y, Tol) << What;
    EXPECT_NEAR(A.Z, B.Z, Tol) << What;
}

} // namespace

TEST(ViewMath, LongerSideSpansHundredOverFocalLengthTimesSceneScale) {
    struct {
        int W, H;
        float Focal, Scale;
    } Cases[] = {{800, 600, 1, 1}, {300, 500, 2, 0.5f}, {640, 640, 0.025f, 3}, {1, 900, 100, 7}};
    for (const auto& C : Cases) {
        TViewFixture F(C.W, C.H, SamplePath);
        F.Show(tdSWIso);
        F.Scene.scCamera->SetFocalLength(C.Focal);
        F.Scene.scCamera->SetSceneScale(C.Scale);
        const double Span = 100.0 / (double(C.Focal) * C.Scale);
        const double Long = std::max(C.W, C.H);
        // the longer side spans Span world units, the shorter side the same scale
        const double WorldW =
            Length(F.Buffer.ScreenToWorld(C.W, 0, 0) - F.Buffer.ScreenToWorld(0, 0, 0));
        const double WorldH =
            Length(F.Buffer.ScreenToWorld(0, C.H, 0) - F.Buffer.ScreenToWorld(0, 0, 0));
        EXPECT_NEAR(WorldW, Span * C.W / Long, Span * 1e-9) << C.W << "x" << C.H;
        EXPECT_NEAR(WorldH, Span * C.H / Long, Span * 1e-9) << C.W << "x" << C.H;
        EXPECT_NEAR(F.Buffer.PixelSize(), Span / Long, Span * 1e-12);
    }
}

TEST(ViewMath, ScreenToWorldAndWorldToScreenAreInverse) {
    TViewFixture F(640, 480, SamplePath);
    F.Show(tdSWIso);
    TurnView(*F.Scene.scCamera, 17, -33);
    const double Windows[][3] = {{0, 0, 0}, {639, 479, 1}, {320.5, 100.25, 0.5}, {12, 400, 0.9}};
    for (const auto& W : Windows) {
        const TVector3d World = F.Buffer.ScreenToWorld(W[0], W[1], W[2]);
        ExpectNear(F.Buffer.WorldToScreen(World), {W[0], W[1], W[2]}, 1e-6, "round trip");
    }
    // the path centre projects to the middle of the view: the camera looks at it
    const TVector3d Centre = F.Buffer.WorldToScreen(TVector3d(F.Bounds.Center));
    EXPECT_NEAR(Centre.X, 320, 1e-6);
    EXPECT_NEAR(Centre.Y, 240, 1e-6);
}

TEST(ViewMath, StandardViewsPlaceTheCameraAndFitThePath) {
    const double Tilt = 0.025;
    struct {
        T3DView View;
        TVector3d Direction; // target to camera
        T3DMode Mode;
        TVector3d Right, Up; // world directions that point right and up on the screen
    } Cases[] = {
        {tdFront, {0, -std::sin(Tilt), std::cos(Tilt)}, tmFree, {1, 0, 0}, {0, 1, 0}},
        {tdTop, {0, -1, 0}, tmFront, {1, 0, 0}, {0, 0, 1}},
        {tdLeft, {-1, 0, 0}, tmSide, {0, -1, 0}, {0, 0, 1}},
        {tdRight, {1, 0, 0}, tmSide, {0, 1, 0}, {0, 0, 1}},
        {tdSWIso, Normalize({-1, -1, 1}), tmFree, Normalize({1, -1, 0}), {0, 0, 1}},
        {tdSEIso, Normalize({1, -1, 1}), tmFree, Normalize({1, 1, 0}), {0, 0, 1}},
        {tdNEIso, Normalize({1, 1, 1}), tmFree, Normalize({-1, 1, 0}), {0, 0, 1}},
        {tdNWIso, Normalize({-1, 1, 1}), tmFree, Normalize({-1, -1, 0}), {0, 0, 1}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(int(C.View));
        TViewFixture F(700, 500, SamplePath);
        F.Scene.scCamera->SetFocalLength(3); // the fit works at any zoom and keeps it
        EXPECT_EQ(F.Show(C.View), C.Mode);
        EXPECT_EQ(F.Scene.scCamera->FocalLength(), 3);
        ExpectNear(F.ViewDirection(), C.Direction, 1e-6, "direction");
        // far out: the largest offset component is DepthOfView / 2
        const TVector3f Off = F.Scene.scCamera->Position();
        EXPECT_NEAR(std::max({std::fabs(Off.X), std::fabs(Off.Y), std::fabs(Off.Z)}), 500000, 0.1);
        // the target and the extents box sit on the path centre
        ExpectNear(F.Scene.scDCCamera->AbsolutePosition(), {50, 25, -10}, 1e-4, "target");
        ExpectNear(F.Scene.scDCExtents->AbsolutePosition(), {50, 25, -10}, 1e-4, "extents");
        // screen orientation
        const TVector3d O = F.Buffer.WorldToScreen(TVector3d(F.Bounds.Center));
        const TVector3d R = F.Buffer.WorldToScreen(TVector3d(F.Bounds.Center) + C.Right);
        const TVector3d U = F.Buffer.WorldToScreen(TVector3d(F.Bounds.Center) + C.Up);
        EXPECT_GT(R.X - O.X, 0.9 * std::fabs(R.Y - O.Y));
        EXPECT_GT(U.Y - O.Y, 0.9 * std::fabs(U.X - O.X));
        // the box fills 98 % of the limiting side (up to the rounding of its corners)
        double Dx, Dy;
        F.BoxExtent(Dx, Dy);
        const double Fill = std::max(Dx / 700, Dy / 500);
        EXPECT_NEAR(Fill, 0.98, 2.0 / 500);
    }
}

TEST(ViewMath, FlatPathAlongXIsFittedByItsWidthAlone) {
    TViewFixture F(400, 300, {{0, 0, 0}, {200, 0, 0}});
    F.Show(tdFront);
    EXPECT_EQ(F.Bounds.Height, 0);
    EXPECT_EQ(F.Bounds.Depth, 0);
    double Dx, Dy;
    F.BoxExtent(Dx, Dy);
    EXPECT_NEAR(Dx, 0.98 * 400, 1.0);
    EXPECT_LT(Dy, 1.0);
}

TEST(ViewMath, PathOfZeroSizeLeavesAUsableView) {
    TViewFixture F(400, 300, {{0, 0, 0}, {0, 0, 0}});
    F.Show(tdSWIso);
    EXPECT_EQ(F.Bounds.Radius, 0);
    EXPECT_TRUE(std::isfinite(F.Scene.scCamera->SceneScale()));
    EXPECT_EQ(F.Scene.scCamera->SceneScale(), 1);
    ExpectNear(F.ViewDirection(), Normalize({-1, -1, 1}), 1e-6, "direction");
    const TVector3d O = F.Buffer.WorldToScreen({0, 0, 0});
    EXPECT_NEAR(O.X, 200, 1e-6);
    EXPECT_NEAR(O.Y, 150, 1e-6);
}

TEST(ViewMath, ZoomIsClampedToItsLimits) {
    float Focal = 1;
    for (int I = 0; I < 100; ++I)
        Focal = ZoomedFocalLength(Focal, ZoomInFactor);
    EXPECT_EQ(Focal, MaxFocalLength);
    Focal = ZoomedFocalLength(0.03f, ZoomOutFactor);
    EXPECT_FLOAT_EQ(Focal, 0.027f);
    Focal = ZoomedFocalLength(Focal, ZoomOutFactor);
    EXPECT_EQ(Focal, MinFocalLength);
    EXPECT_EQ(ZoomedFocalLength(Focal, ZoomOutFactor), MinFocalLength);
    // one wheel message zooms by one factor whatever its delta
    EXPECT_DOUBLE_EQ(WheelZoomFactor(-360), 0.8);
    EXPECT_DOUBLE_EQ(WheelZoomFactor(-120), 0.8);
    EXPECT_DOUBLE_EQ(WheelZoomFactor(480), 1.25);
    EXPECT_DOUBLE_EQ(WheelZoomFactor(0), 1);
}

TEST(ViewMath, StandardViewAtTheZoomLimitFitsButZoomInStaysRefused) {
    TViewFixture F(600, 400, SamplePath);
    F.Show(tdSWIso);
    for (int I = 0; I < 60; ++I)
        ZoomView(F.Scene, F.Buffer, ZoomInFactor, 5);
    ASSERT_EQ(F.Scene.scCamera->FocalLength(), MaxFocalLength);
    F.Show(tdNEIso);
    double Dx, Dy;
    F.BoxExtent(Dx, Dy);
    EXPECT_NEAR(std::max(Dx / 600, Dy / 400), 0.98, 0.01);
    ZoomView(F.Scene, F.Buffer, ZoomInFactor, 5);
    EXPECT_EQ(F.Scene.scCamera->FocalLength(), MaxFocalLength);
    // zoom to fit resets the zoom, keeps the direction and undoes panning
    PanView(F.Buffer, 30, -20);
    const TVector3d Dir = F.ViewDirection();
    ZoomToFit(F.Scene, F.Buffer, 5, F.Bounds);
    EXPECT_EQ(F.Scene.scCamera->FocalLength(), 1);
    ExpectNear(F.ViewDirection(), Dir, 1e-9, "direction kept");
    ExpectNear(F.Scene.scDCCamera->AbsolutePosition(), {50, 25, -10}, 1e-4, "pan undone");
    F.BoxExtent(Dx, Dy);
    EXPECT_NEAR(std::max(Dx / 600, Dy / 400), 0.98, 0.01);
}

TEST(ViewMath, TurningClampsTheCameraShortOfStraightBelowAndTurnsCounterClockwise) {
    TViewFixture F(500, 500, SamplePath);
    F.Show(tdSWIso);
    const double Dist =
        Length(F.Scene.scCamera->AbsolutePosition() - F.Scene.scCamera->TargetPosition());
    TurnView(*F.Scene.scCamera, 0, 1000); // the mouse moved 1000 pixels up
    const TVector3d N = F.ViewDirection();
    EXPECT_NEAR(std::acos(Dot(N, {0, 0, -1})), 0.025, 1e-6);
    EXPECT_NEAR(Length(F.Scene.scCamera->AbsolutePosition() - F.Scene.scCamera->TargetPosition()),
                Dist, Dist * 1e-6);
    TurnView(*F.Scene.scCamera, 0, -1000);
    EXPECT_NEAR(std::acos(Dot(F.ViewDirection(), {0, 0, 1})), 0.025, 1e-6);

    // from the front view, 90 pixels to the left turn the camera a quarter counter-clockwise
    F.Show(tdTop);
    TurnView(*F.Scene.scCamera, 90, 0);
    ExpectNear(F.ViewDirection(), {1, 0, 0}, 1e-6, "turned");
    // one pixel up is one degree of pitch: the camera sinks toward the horizon and below
    TurnView(*F.Scene.scCamera, 0, 10);
    const double Pitch = std::acos(Dot(F.ViewDirection(), {0, 0, 1}));
    EXPECT_NEAR(Pitch, std::numbers::pi / 2 + 10 * std::numbers::pi / 180, 1e-6);
}

TEST(ViewMath, PanningByTenPixelsMovesThePictureTenPixelsAtAnyZoom) {
    for (float Focal : {0.025f, 1.0f, 13.0f, 100.0f})
        for (T3DView V : {tdFront, tdSWIso, tdLeft}) {
            TViewFixture F(640, 400, SamplePath);
            F.Show(V);
            F.Scene.scCamera->SetFocalLength(Focal);
            const TVector3d Mark{100, 50, 0};
            const TVector3d Before = F.Buffer.WorldToScreen(Mark);
            PanView(F.Buffer, -10, 0); // the mouse moved 10 pixels right
            TVector3d After = F.Buffer.WorldToScreen(Mark);
            EXPECT_NEAR(After.X - Before.X, 10, 1e-3) << Focal;
            EXPECT_NEAR(After.Y - Before.Y, 0, 1e-3) << Focal;
            PanView(F.Buffer, 0, -10); // and 10 pixels down: y from the bottom falls
            After = F.Buffer.WorldToScreen(Mark);
            EXPECT_NEAR(After.X - Before.X, 10, 1e-3) << Focal;
            EXPECT_NEAR(After.Y - Before.Y, -10, 1e-3) << Focal;
        }
}

TEST(ViewMath, ScreenToPlaneMapsTheMouseOntoTheModesPlane) {
    struct {
        T3DView View;
        T3DMode Mode;
        int Axis; // the coordinate that is 0 on the plane
    } Cases[] = {{tdSWIso, tmFree, 2}, {tdFront, tmFree, 2}, {tdTop, tmFront, 1},
                 {tdLeft, tmSide, 0},  {tdRight, tmSide, 0}, {tdNEIso, tmFront, 1}};
    for (const auto& C : Cases) {
        TViewFixture F(500, 400, SamplePath);
        F.Show(C.View);
        for (const auto& [X, Y] : {std::pair{123, 77}, std::pair{250, 200}, std::pair{480, 390}}) {
            TVector4f P;
            ASSERT_TRUE(ScreenToPlane(F.Buffer, C.Mode, X, Y, P)) << int(C.View);
            const float Coord[3] = {P.X, P.Y, P.Z};
            EXPECT_NEAR(Coord[C.Axis], 0, 1e-3) << int(C.View);
            EXPECT_EQ(P.W, 1);
            // the point lies under the mouse (y of the window counts from the bottom)
            const TVector3d S = F.Buffer.WorldToScreen({P.X, P.Y, P.Z});
            EXPECT_NEAR(S.X, X, 0.01) << int(C.View);
            EXPECT_NEAR(S.Y, 400 - Y, 0.01) << int(C.View);
        }
    }
}

TEST(ViewMath, ScreenToPlaneFollowsTheMouseHeightInTheFrontViewAndFailsWhenParallel) {
    TViewFixture F(500, 400, SamplePath);
    F.Show(tdTop);
    TVector4f Up, Down;
    ASSERT_TRUE(ScreenToPlane(F.Buffer, tmFront, 250, 100, Up));
    ASSERT_TRUE(ScreenToPlane(F.Buffer, tmFront, 250, 300, Down));
    EXPECT_NEAR(Up.Z - Down.Z, 200 * F.Buffer.PixelSize(), 1e-3);
    // looking along +Y, the plane Z = 0 is parallel to every ray
    TVector4f Untouched{7, 7, 7, 7};
    EXPECT_FALSE(ScreenToPlane(F.Buffer, tmFree, 250, 100, Untouched));
    EXPECT_EQ(Untouched.X, 7);
    EXPECT_EQ(Untouched.W, 7);
}

TEST(ViewMath, AxisArrowsVanishInTheFrontLeftAndRightViews) {
    for (T3DView V : {tdFront, tdTop, tdLeft, tdRight, tdSWIso, tdSEIso, tdNEIso, tdNWIso}) {
        TViewFixture F(600, 400, SamplePath);
        F.Show(V, 10);
        const TGLArrowLine& X = *F.Scene.scXArrow;
        const float L = X.Height();
        if (V == tdTop || V == tdLeft || V == tdRight) {
            EXPECT_LT(L, 1e-3) << int(V);
            continue;
        }
        double W, H;
        GetViewSize(F.Buffer, W, H);
        const double Focal = F.Scene.scCamera->FocalLength();
        EXPECT_NEAR(L, 10 * std::min(W, H) / Focal / 100, 1e-4) << int(V);
        EXPECT_GT(L, 1) << int(V);
        // sizes and placement of each arrow and of the sphere
        const TGLArrowLine* Arrows[] = {F.Scene.scXArrow, F.Scene.scYArrow, F.Scene.scZArrow};
        for (int A = 0; A < 3; ++A) {
            const TVector3f P = Arrows[A]->Position();
            const float Along[3] = {P.X, P.Y, P.Z};
            EXPECT_FLOAT_EQ(Along[A], L / 2);
            EXPECT_FLOAT_EQ(Arrows[A]->Height(), L);
            EXPECT_FLOAT_EQ(Arrows[A]->TopRadius(), L / 20);
            EXPECT_FLOAT_EQ(Arrows[A]->TopArrowHeadHeight(), L / 2);
            EXPECT_FLOAT_EQ(Arrows[A]->TopArrowHeadRadius(), L / 5);
        }
        EXPECT_FLOAT_EQ(F.Scene.scArrowSphere->Radius(), L / 5);
    }
    // the view from above measures the visible width and height
    TViewFixture F(600, 400, SamplePath);
    F.Show(tdFront, 5);
    const double Span =
        100 / (double(F.Scene.scCamera->FocalLength()) * F.Scene.scCamera->SceneScale());
    EXPECT_NEAR(F.Scene.scXArrow->Height(), 0.05 * Span * 398 / 600 * std::cos(0.025), Span * 1e-4);
}

TEST(ViewMath, UpdateBoundsMeasuresEveryLineObjectHiddenOrNot) {
    TViewFixture F(300, 300, {{0, 0, 0}, {10, 4, -2}});
    auto* Hidden = F.Scene.scDCMain->AddNewChild<TGLLines>();
    Hidden->Nodes().Add({-30, 2, 8});
    Hidden->SetVisible(false);
    UpdateBounds(*F.Scene.scDCMain, *F.Scene.scDCCamera, *F.Scene.scDCExtents, F.Bounds);
    EXPECT_FLOAT_EQ(F.Bounds.Width, 40);
    EXPECT_FLOAT_EQ(F.Bounds.Height, 4);
    EXPECT_FLOAT_EQ(F.Bounds.Depth, 10);
    EXPECT_FLOAT_EQ(F.Bounds.Radius, 20);
    EXPECT_EQ(F.Bounds.Center, (TVector3f{-10, 2, 3}));
    EXPECT_EQ(F.Scene.scDCCamera->Position(), F.Bounds.Center);
    EXPECT_FLOAT_EQ(F.Scene.scDCExtents->CubeSize(), 40);
}

TEST(ViewMath, BoundsBoxDrawsTheTwelveEdgesAroundItsParent) {
    TGLDummyCube Parent;
    TBounds B;
    B.Width = 4, B.Height = 6, B.Depth = 2;
    AddBoundsBox(Parent, B, clGray, 0x1111);
    ASSERT_EQ(Parent.Count(), 4);
    const float W = 2, H = 3, D = 1;
    const std::vector<std::vector<TVector3f>> Expected = {{{W, H, D},
                                                           {-W, H, D},
                                                           {-W, -H, D},
                                                           {W, -H, D},
                                                           {W, H, D},
                                                           {W, H, -D},
                                                           {-W, H, -D},
                                                           {-W, -H, -D},
                                                           {W, -H, -D},
                                                           {W, H, -D}},
                                                          {{-W, -H, D}, {-W, -H, -D}},
                                                          {{-W, H, D}, {-W, H, -D}},
                                                          {{W, -H, D}, {W, -H, -D}}};
    for (int I = 0; I < 4; ++I) {
        const auto& L = dynamic_cast<const TGLLines&>(*Parent.Children(I));
        EXPECT_EQ(L.LineColor(), clGray);
        EXPECT_EQ(L.LinePattern(), 0x1111);
        EXPECT_EQ(L.LineWidth(), 1);
        EXPECT_FALSE(L.AntiAliased());
        EXPECT_EQ(L.NodesAspect(), lnaInvisible);
        ASSERT_EQ(L.Nodes().Count(), int(Expected[I].size()));
        for (int N = 0; N < L.Nodes().Count(); ++N)
            EXPECT_EQ(L.Nodes().Position(N), Expected[I][N]) << I << ":" << N;
    }
}
