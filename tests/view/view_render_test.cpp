// The viewer on screen (Xvfb, Mesa): what the toolpath looks like in pixels, and that frames
// after the first draw without sending the nodes again.
#include "Bounds.h"
#include "GLSceneViewer.h"
#include "LayerRuns.h"
#include "Layers.h"
#include "OptionStyles.h"
#include "StandardViews.h"
#include "ToolpathBuilder.h"
#include "ViewMath.h"
#include "VoxtrelOptions.h"

#include <QApplication>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace {

struct TMove {
    double X, Y, Z;
    bool Cutting;
};

class ViewRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int Argc = 1;
        static char Name[] = "view_render_test";
        static char* Argv[] = {Name, nullptr};
        if (!QApplication::instance())
            new QApplication(Argc, Argv);
    }

    void SetUp() override {
        Viewer = std::make_unique<TGLSceneViewer>();
        Viewer->setObjectName("scViewer");
        Viewer->SetScene(&Scene.Objects);
        Viewer->SetCamera(Scene.scCamera);
        Viewer->SetBackgroundColor(Options.BackColor());
        Viewer->resize(W, H);
        Viewer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Viewer.get()));
    }

    // Builds the path, shows it in AView and returns the next frame.
    QImage Show(std::initializer_list<TMove> Moves, T3DView AView, bool Arrows = false) {
        return Show(std::vector<TMove>(Moves), AView, Arrows);
    }
    QImage Show(const std::vector<TMove>& Moves, T3DView AView, bool Arrows = false) {
        for (const TMove& M : Moves)
            Points.Add(TgCodePoint(M.X, M.Y, M.Z, M.Cutting, Points.Count()));
        BuildToolpath(Scene, Points, ToolpathStyleOf(Options), false, {}, {});
        SetView(Scene, Viewer->Buffer(), AView, Options.ArrowsSize(), Bounds);
        AddBoundsBox(*Scene.scDCExtents, Bounds, clGray, Options.BoundLinePattern());
        Scene.scDCExtents->SetVisible(false);
        ShowAxisArrows(*Scene.scXArrow, *Scene.scYArrow, Arrows, *Scene.scArrowSphere,
                       *Scene.scZArrow);
        return Frame();
    }

    // The next frame, and those after it while a big picture at rest still comes in slices.
    QImage Frame() {
        QSignalSpy Swapped(Viewer.get(), &QOpenGLWidget::frameSwapped);
        Viewer->update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Swapped.count() > 0; }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Viewer->Renderer().PictureComplete(); }));
        EXPECT_TRUE(Viewer->RendererReady());
        return Viewer->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    // The image pixel a world point projects into.
    QPoint PixelOf(const TVector3d& World) {
        const TVector3d S = Viewer->Buffer().WorldToScreen(World);
        return {int(std::floor(S.X)), H - 1 - int(std::floor(S.Y))};
    }

    static int Distance(QRgb A, TColor B) {
        return std::abs(qRed(A) - RedOf(B)) + std::abs(qGreen(A) - GreenOf(B)) +
               std::abs(qBlue(A) - BlueOf(B));
    }
    // The brightest pixel within Radius of P shows colour C at no less than half coverage:
    // smooth lines spread a stroke over neighbouring pixels in proportion.
    static bool ShowsColour(const QImage& Img, QPoint P, int Radius, TColor C) {
        QRgb Best = 0;
        for (int Dy = -Radius; Dy <= Radius; ++Dy)
            for (int Dx = -Radius; Dx <= Radius; ++Dx) {
                const QPoint Q(P.x() + Dx, P.y() + Dy);
                if (Img.valid(Q) && qGray(Img.pixel(Q)) > qGray(Best))
                    Best = Img.pixel(Q);
            }
        const int Top = std::max({RedOf(C), GreenOf(C), BlueOf(C)});
        const int Seen = std::max({qRed(Best), qGreen(Best), qBlue(Best)});
        const double K = double(Seen) / Top;
        return K >= 0.5 && std::abs(qRed(Best) - K * RedOf(C)) <= 12 &&
               std::abs(qGreen(Best) - K * GreenOf(C)) <= 12 &&
               std::abs(qBlue(Best) - K * BlueOf(C)) <= 12;
    }
    // The pixel nearest to colour C within Radius of P.
    static int BestMatch(const QImage& Img, QPoint P, int Radius, TColor C) {
        int Best = 1000;
        for (int Dy = -Radius; Dy <= Radius; ++Dy)
            for (int Dx = -Radius; Dx <= Radius; ++Dx)
                if (Img.valid(P.x() + Dx, P.y() + Dy))
                    Best = std::min(Best, Distance(Img.pixel(P.x() + Dx, P.y() + Dy), C));
        return Best;
    }
    static void Save(const QImage& Img, const char* Name) {
        Img.save(QString("/tmp/voxtrel_view_%1.png").arg(Name));
    }

    static constexpr int W = 400, H = 300;
    TToolpathScene Scene;
    TPointsStorage Points;
    TVoxtrelOptions Options;
    TBounds Bounds;
    std::unique_ptr<TGLSceneViewer> Viewer;
};

} // namespace

TEST_F(ViewRender, CuttingSegmentsShowInTheCuttingColourOnTheBackground) {
    // from above: a feed move along X, then a cutting rectangle's three sides
    const QImage Img =
        Show({{100, 0, 0, false}, {100, 60, 0, true}, {0, 60, 0, true}, {0, 20, 0, true}}, tdFront);
    Save(Img, "cutting");
    const TColor Cut = Options.CutColor();
    for (const TVector3d& P :
         {TVector3d{100, 30, 0}, TVector3d{50, 60, 0}, TVector3d{0, 45, 0}, TVector3d{100, 55, 0}})
        EXPECT_TRUE(ShowsColour(Img, PixelOf(P), 1, Cut)) << P.X << "," << P.Y;
    EXPECT_LT(BestMatch(Img, PixelOf({50, 60, 0}), 1, Cut), 40);
    // inside the rectangle, off the path: the background, exactly
    for (const TVector3d& P :
         {TVector3d{50, 30, 0}, TVector3d{30, 10, 0}, TVector3d{95, 45, 0}, TVector3d{5, 55, 0}}) {
        const QPoint Px = PixelOf(P);
        EXPECT_EQ(Img.pixel(Px) & 0xFFFFFF, 0u) << P.X << "," << P.Y;
    }
    // the corners of the view are empty too
    EXPECT_EQ(Img.pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(Img.pixel(W - 1, H - 1) & 0xFFFFFF, 0u);
}

TEST_F(ViewRender, FeedMovesAreDashedTwoPixelsOnTwoOff) {
    const QImage Img = Show({{100, 0, 0, false}, {100, 60, 0, true}}, tdFront);
    Save(Img, "feed");
    const QPoint From = PixelOf({10, 0, 0}), To = PixelOf({90, 0, 0});
    // the row through the middle of the stroke: the one with the most light
    int Row = From.y(), Most = -1;
    for (int R = From.y() - 1; R <= From.y() + 1; ++R) {
        int Sum = 0;
        for (int X = From.x(); X <= To.x(); ++X)
            Sum += qGreen(Img.pixel(X, R));
        if (Sum > Most)
            Most = Sum, Row = R;
    }
    std::vector<int> Runs; // lengths of alternating lit and dark runs
    bool Lit = qGreen(Img.pixel(From.x(), Row)) > 100;
    int Length = 0;
    for (int X = From.x(); X <= To.x(); ++X) {
        const bool On = qGreen(Img.pixel(X, Row)) > 100;
        if (On != Lit) {
            Runs.push_back(Length);
            Lit = On, Length = 0;
        }
        ++Length;
    }
    ASSERT_GT(Runs.size(), 20u) << "the feed move is not dashed";
    for (std::size_t I = 1; I < Runs.size(); ++I) // the first run may be cut short
        EXPECT_EQ(Runs[I], 2) << I;
    // lit pixels carry the feed colour (aqua by default)
    EXPECT_LT(BestMatch(Img, PixelOf({50, 0, 0}), 2, Options.FeedColor()), 60);
}

TEST_F(ViewRender, NodeColoursBlendAlongASegmentAndArrowsAreLit) {
    Options.SetArrowsSize(25);
    Show({{100, 0, 0, true}, {100, 100, 0, true}}, tdSWIso, true);
    auto* Sel = Scene.scDCMain->AddNewChild<TGLLines>();
    Sel->Nodes().Add({0, 100, 0}, 0);
    Sel->Nodes().Add({100, 100, 0}, 1);
    Sel->Nodes().SetColor(0, 0x0000FF); // red
    Sel->Nodes().SetColor(1, 0xFF0000); // blue
    Sel->SetLineColor(0x00FF00);        // not used with node colours
    Sel->SetOptions(loUseNodeColorForLines);
    Sel->SetLineWidth(8);
    Sel->SetAntiAliased(true);
    const QImage Img = Frame();
    Save(Img, "selection");
    const QRgb Start = Img.pixel(PixelOf({5, 100, 0}));
    const QRgb End = Img.pixel(PixelOf({95, 100, 0}));
    EXPECT_GT(qRed(Start), 200);
    EXPECT_LT(qBlue(Start), 50);
    EXPECT_GT(qBlue(End), 200);
    EXPECT_LT(qRed(End), 50);
    EXPECT_EQ(qGreen(Start), 0);
    // the heads of the arrows: lit in their diffuse colours over a grey ambient share
    const float L = Scene.scXArrow->Height();
    ASSERT_GT(L, 0);
    const QRgb XHead = Img.pixel(PixelOf({L * 1.1, 0, 0}));
    EXPECT_GT(qRed(XHead), qGreen(XHead) + 60);
    EXPECT_EQ(qGreen(XHead), qBlue(XHead));
    const QRgb YHead = Img.pixel(PixelOf({0, L * 1.1, 0}));
    EXPECT_GT(qGreen(YHead), qRed(YHead) + 60);
    const QRgb ZHead = Img.pixel(PixelOf({0, 0, L * 1.1}));
    EXPECT_GT(qBlue(ZHead), qRed(ZHead) + 60);
}

TEST_F(ViewRender, LaterFramesDrawWithoutSendingTheNodesAgain) {
    Viewer->Renderer().SetSimplify(false); // every object from a buffer of its own
    Show({{100, 0, 0, false}, {100, 60, 0, true}, {0, 60, 0, false}}, tdSWIso);
    const std::uint64_t Uploads = Viewer->Renderer().UploadCount();
    EXPECT_EQ(Uploads, 3u); // one upload per visible line object
    TurnView(*Scene.scCamera, 30, 10);
    ZoomView(Scene, Viewer->Buffer(), ZoomInFactor, 5);
    Scene.scDCExtents->SetVisible(true); // four more objects: uploaded once each
    Frame();
    Frame();
    EXPECT_EQ(Viewer->Renderer().UploadCount(), Uploads + 4);
    // a change of the nodes is sent again; a change of colour or width is not
    auto& Run = dynamic_cast<TGLLines&>(*Scene.scDCMain->Children(TToolpathScene::ArrowChildren));
    Run.SetLineColor(0x0000FF);
    Run.SetLineWidth(2.5f);
    Frame();
    EXPECT_EQ(Viewer->Renderer().UploadCount(), Uploads + 4);
    Run.Nodes().SetPosition(1, {100, 5, 0});
    Frame();
    EXPECT_EQ(Viewer->Renderer().UploadCount(), Uploads + 5);
    // freed objects give their buffers back
    BuildToolpath(Scene, Points, ToolpathStyleOf(Options), true, {}, {});
    Scene.scDCExtents->SetVisible(false);
    FreeLineChildren(*Scene.scDCExtents);
    Frame();
    EXPECT_EQ(Viewer->Renderer().BufferedObjects(), 3u);
}

// The warm-up draws another scene aside with the viewer's own renderer: the frames after it
// show the viewer's scene as before, its buffers and its moving frames' budget untouched.
TEST_F(ViewRender, AWarmUpAsideLeavesTheFramesAsTheyWere) {
    const QImage Before = Show({{0, 0, 0, false}, {100, 0, 0, true}, {100, 60, -5, true}}, tdSWIso);
    const std::int64_t Budget = Viewer->Renderer().MovingBudget().Nodes();
    TToolpathScene Other;
    TPointsStorage OtherPoints;
    for (const TMove& M :
         std::vector<TMove>{{0, 0, 5, false}, {0, 50, 0, true}, {50, 50, 0, false}})
        OtherPoints.Add(TgCodePoint(M.X, M.Y, M.Z, M.Cutting, OtherPoints.Count()));
    BuildToolpath(Other, OtherPoints, ToolpathStyleOf(Options), false, {}, {});
    TGLSceneBuffer OtherBuffer(W, H, Other.scCamera);
    TBounds OtherBounds;
    SetView(Other, OtherBuffer, tdTop, Options.ArrowsSize(), OtherBounds);
    Viewer->WarmUp(Other.Objects, OtherBuffer);
    EXPECT_FALSE(Viewer->Renderer().Moving());
    EXPECT_EQ(Viewer->Renderer().SmoothNodesLimit(), TGLSceneRenderer::DefaultSmoothNodesLimit);
    EXPECT_EQ(Viewer->Renderer().MovingBudget().Nodes(), Budget);
    EXPECT_EQ(Frame(), Before);
}

TEST_F(ViewRender, ScenesAboveTheSmoothLimitDrawPlainEdges) {
    // a diagonal cutting move: smooth edges leave pixels of partial intensity
    auto PartialPixels = [](const QImage& Img) {
        int N = 0;
        for (int Y = 0; Y < Img.height(); ++Y)
            for (int X = 0; X < Img.width(); ++X) {
                const int G = qGreen(Img.pixel(X, Y));
                N += G > 0 && G < 200;
            }
        return N;
    };
    QImage Img = Show({{100, 70, 0, true}}, tdFront);
    EXPECT_GT(PartialPixels(Img), 50);
    Viewer->Renderer().SetSmoothNodesLimit(1);
    Img = Frame();
    Save(Img, "plain");
    EXPECT_EQ(PartialPixels(Img), 0);
    EXPECT_LT(BestMatch(Img, PixelOf({50, 35, 0}), 1, Options.CutColor()), 10);
}

namespace {

// Raster finishing over a wavy surface, 0.1 mm steps, with rapid moves between passes.
std::vector<TMove> RasterProgram() {
    std::vector<TMove> Moves;
    for (int Pass = 0; Pass < 3; ++Pass) {
        Moves.push_back({0, 0, 5, false});
        for (int Row = 0; Row < 120; ++Row)
            for (int I = 0; I <= 1000; ++I) {
                const double X = (Row % 2 ? 1000 - I : I) * 0.1, Y = Row * 0.5;
                Moves.push_back({X, Y, -2 * Pass + 3 * std::sin(X / 9) * std::cos(Y / 7), true});
            }
    }
    return Moves;
}

// Thousands of runs, each far less than a pixel long: short wiggles, cutting and rapid by turns.
std::vector<TMove> TinyRunsProgram() {
    std::vector<TMove> Moves;
    for (int R = 0; R < 4000; ++R)
        for (int I = 0; I < 5; ++I)
            Moves.push_back({R % 80 * 1.25 + I * 0.004, R / 80 * 2.0 + I % 2 * 0.003,
                             -(R % 7) * 0.5, R % 2 == 0});
    return Moves;
}

// One run of two million nodes: a tight spiral climbing in 0.01 mm chords.
std::vector<TMove> HugeRunProgram() {
    std::vector<TMove> Moves;
    for (int I = 0; I < 2'000'000; ++I) {
        const double A = I * 0.0004, R = 10 + 40.0 * I / 2'000'000;
        Moves.push_back({50 + R * std::cos(A), 50 + R * std::sin(A), I * 0.00001, true});
    }
    return Moves;
}

// A random walk of 600,000 steps of about four pixels: every corner is one a pixel shows.
std::vector<TMove> RandomWalkProgram() {
    std::vector<TMove> Moves;
    std::uint32_t Seed = 12345;
    const auto Next = [&Seed] {
        Seed = Seed * 1664525u + 1013904223u;
        return double(Seed >> 8) / double(1u << 24) - 0.5;
    };
    double X = 50, Y = 50, Z = 0;
    for (int I = 0; I < 600'000; ++I) {
        X = std::clamp(X + Next(), 0.0, 100.0);
        Y = std::clamp(Y + Next(), 0.0, 100.0);
        Z = std::clamp(Z + Next() * 0.2, -5.0, 0.0);
        Moves.push_back({X, Y, Z, I % 5000 != 0});
    }
    return Moves;
}

// The same walk as one run: every move cuts.
std::vector<TMove> RandomWalkRunProgram() {
    std::vector<TMove> Moves = RandomWalkProgram();
    for (TMove& M : Moves)
        M.Cutting = true;
    return Moves;
}

// Pixels whose colour differs by more than ATolerance in a channel.
int DifferentPixels(const QImage& A, const QImage& B, int ATolerance = 0) {
    int N = 0;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X) {
            const QRgb P = A.pixel(X, Y), Q = B.pixel(X, Y);
            N += std::max({std::abs(qRed(P) - qRed(Q)), std::abs(qGreen(P) - qGreen(Q)),
                           std::abs(qBlue(P) - qBlue(Q))}) > ATolerance;
        }
    return N;
}

} // namespace

class SimplifiedView : public ViewRender,
                       public ::testing::WithParamInterface<std::vector<TMove> (*)()> {};

// The picture at rest drawn from the simplified levels is the full path's, to the eye.
TEST_P(SimplifiedView, LooksLikeTheFullPath) {
    Viewer->Renderer().SetSmoothNodesLimit(0);
    Show(GetParam()(), tdSWIso);
    const QImage Simple = Frame();
    const std::int64_t Drawn =
        Viewer->Renderer().PictureNodes() + Viewer->Renderer().LastRunNodes();
    EXPECT_GE(Viewer->Renderer().LastLevel(), 0);
    Viewer->Renderer().SetSimplify(false);
    const QImage Full = Frame();
    Save(Simple, "simplified");
    Save(Full, "full");
    EXPECT_LT(2 * Drawn, Points.Count() + Scene.ToolpathLinesCount()); // nodes in all
    EXPECT_LE(DifferentPixels(Simple, Full), W * H / 200);
    // turning draws coarser; the view at rest again draws as before
    Viewer->Renderer().SetSimplify(true);
    Viewer->NoteMotion();
    TurnView(*Scene.scCamera, 20, 5);
    Frame();
    EXPECT_LE(Viewer->Renderer().LastRunNodes(), Drawn * 2);
    TurnView(*Scene.scCamera, -20, -5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Viewer->Renderer().Moving(); }));
    EXPECT_LE(DifferentPixels(Frame(), Full), W * H / 200);
}

INSTANTIATE_TEST_SUITE_P(Programs, SimplifiedView,
                         ::testing::Values(&RasterProgram, &TinyRunsProgram, &HugeRunProgram));

// A click that highlights a run, as the main window does it, redraws that run over the kept
// picture of the path; putting its look back shows the picture exactly as before.
TEST_F(ViewRender, AHighlightIsDrawnOverTheKeptPictureOfThePath) {
    const QImage Before = Show(RasterProgram(), tdSWIso);
    TGLSceneRenderer& R = Viewer->Renderer();
    const std::uint64_t Made = R.PicturesMade();
    auto& Run =
        dynamic_cast<TGLLines&>(*Scene.scDCMain->Children(TToolpathScene::ArrowChildren + 3));
    const TColor Color = Run.LineColor();
    const float Width = Run.LineWidth();
    Run.SetLineColor(Options.SelToColor());
    Run.SetLineWidth(2.5f);
    const QImage Picked = Frame();
    EXPECT_EQ(R.PicturesMade(), Made); // the path was not drawn again
    R.SetSimplify(true);               // a picture made anew, with the run highlighted
    const QImage Fresh = Frame();
    Save(Picked, "picked");
    // the highlight's smooth edges let the run's old look shine through a little
    EXPECT_LE(DifferentPixels(Picked, Fresh, 64), W * H / 200);
    Run.SetLineColor(Color);
    Run.SetLineWidth(Width);
    EXPECT_EQ(DifferentPixels(Frame(), Before), 0);
    // hiding a run is not covered by drawing over the picture: it is made anew
    Run.SetVisible(false);
    const std::uint64_t MadeBefore = R.PicturesMade();
    const QImage Hidden = Frame();
    EXPECT_GT(R.PicturesMade(), MadeBefore);
    EXPECT_GT(DifferentPixels(Hidden, Before), 100);
}

// Playback recolours runs a few at a time. With RecolourIntoPicture they go into the kept
// picture: it is not made anew however many change, later frames draw nothing over it, and it
// shows what a picture made anew shows. Without it, a picture is made anew once many runs are
// drawn over the kept one.
TEST_F(ViewRender, RecolouredRunsGoIntoTheKeptPicture) {
    std::vector<TMove> Moves;
    for (int K = 0; K < 30; ++K) {
        Moves.push_back({0, K * 1.0, 1, false});
        for (int I = 0; I <= 200; ++I)
            Moves.push_back({I * 0.25, K * 1.0, -std::sin(I / 9.0), true});
    }
    TGLSceneRenderer& R = Viewer->Renderer();
    R.SetSmoothNodesLimit(0); // plain lines: a run drawn again covers exactly its pixels
    const QImage Before = Show(Moves, tdSWIso);
    const int Runs = Scene.ToolpathLinesCount();
    ASSERT_EQ(Runs, 60);
    const auto RunAt = [this](int I) -> TGLLines& {
        return dynamic_cast<TGLLines&>(
            *Scene.scDCMain->Children(TToolpathScene::ArrowChildren + I));
    };
    std::vector<TColor> Colors;
    for (int I = 0; I < Runs; ++I)
        Colors.push_back(RunAt(I).LineColor());
    const auto Recolour = [&](const std::function<TColor(int)>& AColor) {
        for (int I = 0; I < Runs; ++I) {
            RunAt(I).SetLineColor(AColor(I));
            Frame();
        }
    };
    R.SetRecolourIntoPicture(true);
    const std::uint64_t Made = R.PicturesMade();
    Recolour([](int I) { return I % 2 ? RGBColor(255, 0, 0) : RGBColor(0, 255, 0); });
    R.RenewRecolouredPicture(); // plain lines: the picture is exact as it is
    EXPECT_EQ(R.PicturesMade(), Made);
    const QImage Recoloured = Frame();
    EXPECT_EQ(R.LastRunNodes(), 0); // nothing left to draw over the picture
    R.SetSimplify(true);            // a picture made anew in the new colours
    EXPECT_EQ(DifferentPixels(Frame(), Recoloured), 0);
    Save(Recoloured, "recoloured");
    const std::uint64_t MadeAnew = R.PicturesMade();
    Recolour([&Colors](int I) { return Colors[std::size_t(I)]; });
    EXPECT_EQ(R.PicturesMade(), MadeAnew);
    EXPECT_EQ(DifferentPixels(Frame(), Before), 0);
    // A run hidden (the picture is made without it) and shown again goes into the picture.
    RunAt(5).SetVisible(false);
    Frame();
    const std::uint64_t WithoutIt = R.PicturesMade();
    RunAt(5).SetVisible(true);
    Frame();
    EXPECT_EQ(R.PicturesMade(), WithoutIt);
    EXPECT_EQ(DifferentPixels(Frame(), Before), 0);
    // Smooth lines drawn again keep a trace of their old colour: on request (playback at
    // rest) the picture is made anew.
    R.SetSmoothNodesLimit(TGLSceneRenderer::DefaultSmoothNodesLimit);
    Frame();
    RunAt(3).SetLineColor(RGBColor(255, 0, 0));
    Frame();
    const std::uint64_t Smooth = R.PicturesMade();
    R.RenewRecolouredPicture();
    const QImage Exact = Frame();
    EXPECT_EQ(R.PicturesMade(), Smooth + 1);
    R.SetSimplify(true);
    EXPECT_EQ(DifferentPixels(Frame(), Exact), 0);
    RunAt(3).SetLineColor(Colors[3]);
    R.SetSmoothNodesLimit(0);
    R.SetRecolourIntoPicture(false);
    const std::uint64_t Plain = R.PicturesMade();
    Recolour([](int I) { return I % 2 ? RGBColor(255, 0, 0) : RGBColor(0, 255, 0); });
    EXPECT_GT(R.PicturesMade(), Plain + 1);
}

class SlicedPicture : public ViewRender,
                      public ::testing::WithParamInterface<std::vector<TMove> (*)()> {};

// A picture at rest too big for one slice comes in slices between frames, a run of millions of
// nodes in parts; the whole of it is the picture drawn in one go.
TEST_P(SlicedPicture, ComesWholeAfterItsSlices) {
    TGLSceneRenderer& R = Viewer->Renderer();
    R.SetSmoothNodesLimit(0);
    R.SetPictureSliceMs(0); // in one frame
    const QImage Whole = Show(GetParam()(), tdSWIso);
    ASSERT_GT(R.PictureNodes(), TGLSceneRenderer::SliceNodes);
    R.SetPictureSliceMs(1e-9); // a batch of nodes a slice
    R.SetSimplify(true);       // the picture is made anew
    QSignalSpy Swapped(Viewer.get(), &QOpenGLWidget::frameSwapped);
    Viewer->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Swapped.count() > 0; }));
    EXPECT_FALSE(R.PictureComplete());
    // meanwhile the frames show the whole path, coarser, not the part drawn so far
    const QImage Interim = Viewer->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const auto PathPixels = [](const QImage& Img) {
        QImage Blank(Img.size(), Img.format());
        Blank.fill(Img.pixel(0, 0));
        return DifferentPixels(Img, Blank);
    };
    EXPECT_GT(PathPixels(Interim), PathPixels(Whole) * 3 / 4);
    Save(Interim, "sliced-interim");
    ASSERT_TRUE(QTest::qWaitFor([&] { return R.PictureComplete(); }));
    EXPECT_GE(Swapped.count(), 2); // the viewer asked for the frames itself
    const QImage Sliced = Viewer->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    Save(Sliced, "sliced");
    EXPECT_EQ(DifferentPixels(Sliced, Whole), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, SlicedPicture,
                         ::testing::Values(&RandomWalkProgram, &RandomWalkRunProgram));

// A level whose nodes go to the driver in many chunks draws the very pixels it draws from one.
TEST_F(ViewRender, ALevelInChunksDrawsTheSamePixels) {
    TGLSceneRenderer& R = Viewer->Renderer();
    R.SetSmoothNodesLimit(0);
    const QImage One = Show(RasterProgram(), tdSWIso);
    ASSERT_GE(R.LastLevel(), 0);
    const std::uint64_t Uploads = R.UploadCount();
    Viewer->makeCurrent();
    R.SetLevelChunkNodes(64);
    Viewer->doneCurrent();
    R.SetGatheredPlanNodes(0); // sent to the driver, however few its nodes
    R.SetSimplify(true);       // the picture is made anew
    const QImage Chunked = Frame();
    EXPECT_GT(R.UploadCount(), Uploads + 10); // a buffer a chunk
    EXPECT_EQ(DifferentPixels(Chunked, One), 0);
}

// A level kept off the driver is drawn from its nodes gathered a batch at a time, a strip
// longer than a batch in parts: the picture has the very pixels of the level at the driver,
// and no level is sent.
TEST_F(ViewRender, APictureFromALevelOffTheDriverIsTheSame) {
    TGLSceneRenderer& R = Viewer->Renderer();
    R.SetSmoothNodesLimit(0);
    const QImage Sent = Show(RasterProgram(), tdSWIso);
    ASSERT_GE(R.LastLevel(), 0);
    const std::uint64_t Uploads = R.UploadCount();
    R.SetDriverLevelNodes(0);
    R.SetGatherBatchNodes(50);
    R.SetSimplify(true); // the picture is made anew
    const QImage Gathered = Frame();
    EXPECT_EQ(DifferentPixels(Gathered, Sent), 0);
    EXPECT_EQ(R.UploadCount(), Uploads);
    Save(Gathered, "gathered");
}

// Off the screen the frame goes to whatever framebuffer is bound, also when it comes from the
// kept picture of the path: a second frame of the same view shows the same pixels.
TEST_F(ViewRender, AnOffScreenTargetGetsTheKeptPicture) {
    const QImage OnScreen = Show(RasterProgram(), tdSWIso);
    Viewer->makeCurrent();
    QOpenGLFramebufferObject Target(W, H, QOpenGLFramebufferObject::CombinedDepthStencil);
    TGLSceneRenderer R;
    ASSERT_TRUE(R.Initialize());
    QImage Frames[2];
    for (QImage& F : Frames) {
        Target.bind();
        R.Render(Scene.Objects, Viewer->Buffer(), {W, H, 1});
        F = Target.toImage().convertToFormat(QImage::Format_RGB32);
    }
    R.ReleaseResources();
    Target.release();
    Viewer->doneCurrent();
    EXPECT_EQ(R.PicturesMade(), 1u); // the second frame came from the picture
    EXPECT_EQ(DifferentPixels(Frames[0], OnScreen), 0);
    EXPECT_EQ(DifferentPixels(Frames[1], OnScreen), 0);
}

// While the view moves, a frame draws what its budget allows, down to a share of the pieces of
// the coarsest level; a step of the view (a zoom from the keys) is one such frame, and the
// exact picture at rest follows by itself.
TEST_F(ViewRender, AMovingFrameDrawsWithinItsBudget) {
    TGLSceneRenderer& R = Viewer->Renderer();
    R.SetSmoothNodesLimit(0);
    const QImage Rest = Show(RandomWalkProgram(), tdSWIso);
    R.MovingBudget() = TFrameBudget(1e-6, 5000); // no detail fits: 5000 nodes' share
    Viewer->NoteMotion();
    TurnView(*Scene.scCamera, 10, 5);
    const QImage Moving = Frame();
    EXPECT_EQ(R.LastMovingDetail().Step, MovingDeviations.size() - 1);
    EXPECT_LT(R.LastMovingDetail().Share, 0.5);
    EXPECT_GT(R.LastRunNodes(), 2500);
    EXPECT_LT(R.LastRunNodes(), 10000);
    Save(Moving, "moving-share");
    TurnView(*Scene.scCamera, -10, -5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !R.Moving(); }));
    EXPECT_EQ(DifferentPixels(Frame(), Rest), 0);
    Viewer->NoteStep();
    EXPECT_TRUE(R.Moving());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !R.Moving(); }));
    EXPECT_EQ(DifferentPixels(Frame(), Rest), 0);
}

// A moving frame that draws a few nodes of a level not yet sent to the driver gathers them
// and draws from them, with the very pixels the level sent whole gives.
TEST_F(ViewRender, AFrameGathersTheFewNodesItDrawsOfALevelNotYetSent) {
    TGLSceneRenderer& R = Viewer->Renderer();
    R.SetSmoothNodesLimit(0);
    R.SetSentAtOnceNodes(0); // as if its levels were of millions of nodes
    Show(RandomWalkProgram(), tdSWIso);
    R.MovingBudget() = TFrameBudget(1e-6, 5000); // a share of the coarsest level
    R.SetMoving(true);
    TurnView(*Scene.scCamera, 10, 5);
    const std::uint64_t Uploads = R.UploadCount();
    const QImage Gathered = Frame();
    ASSERT_LT(R.LastMovingDetail().Share, 0.5);
    EXPECT_EQ(R.UploadCount(), Uploads);
    R.SetGatheredPlanNodes(0);
    const QImage Sent = Frame();
    EXPECT_GT(R.UploadCount(), Uploads);
    EXPECT_EQ(DifferentPixels(Gathered, Sent), 0);
    Save(Gathered, "moving-gathered");
}

// A view come to rest after moving frames starts its big picture without a frame of its own,
// which would show what the last moving frame shows: the next frame shows the picture whole.
TEST_F(ViewRender, ABigPictureAtRestNeedsNoFrameBeforeItIsWhole) {
    TGLSceneRenderer& R = Viewer->Renderer();
    R.SetSmoothNodesLimit(0);
    R.SetPictureSliceMs(0);
    const QImage Whole = Show(RandomWalkProgram(), tdSWIso);
    ASSERT_GT(R.PictureNodes(), TGLSceneRenderer::SliceNodes);
    R.SetPictureSliceMs(1e-9); // a batch of nodes a slice
    R.MovingBudget() = TFrameBudget(1e-6, 5000);
    for (const int Turn : {10, -10}) {
        Viewer->NoteMotion();
        TurnView(*Scene.scCamera, Turn, Turn / 2);
        Frame();
    }
    QSignalSpy Swapped(Viewer.get(), &QOpenGLWidget::frameSwapped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Swapped.count() > 0 && R.PictureComplete(); }));
    EXPECT_EQ(Swapped.count(), 1);
    EXPECT_EQ(
        DifferentPixels(Viewer->grabFramebuffer().convertToFormat(QImage::Format_RGB32), Whole), 0);
}

// A big path with no level coarser than the one at rest is drawn while the view turns as the
// picture at rest itself: once the view rests, that picture is shown as it is. A small one is
// drawn straight onto the moving frames.
TEST_F(ViewRender, TurningWithoutACoarserLevelLeavesThePictureAtRest) {
    Show({{0, 0, 0, true}, {10, 0, 0, true}, {10, 5, -1, true}, {0, 5, -2, false}}, tdSWIso);
    TGLSceneRenderer& R = Viewer->Renderer();
    ASSERT_EQ(Scene.scDCMain->RunLevels()->LevelCount(), 0);
    R.SetMoving(true); // as the mouse turns the view
    TurnView(*Scene.scCamera, 10, 5);
    std::uint64_t Made = R.PicturesMade();
    Frame();
    EXPECT_EQ(R.PicturesMade(), Made);
    R.SetMovingPictureNodes(0); // as for a path of millions of nodes
    TurnView(*Scene.scCamera, 10, 0);
    Made = R.PicturesMade();
    const QImage Moving = Frame();
    EXPECT_EQ(R.PicturesMade(), Made + 1); // made while the view moved
    R.SetMoving(false);
    const QImage Rest = Frame();
    EXPECT_EQ(R.PicturesMade(), Made + 1); // and shown at rest
    EXPECT_EQ(DifferentPixels(Rest, Moving), 0);
    R.SetSimplify(true); // a picture made anew at rest is the same
    EXPECT_EQ(DifferentPixels(Frame(), Rest), 0);
}

namespace {

// Steps down a pocket: rows at four depths joined by ramps, with rapids back up, so runs
// cross the layer boundaries in the middle as well as at their ends.
std::vector<TMove> StepsDownProgram() {
    std::vector<TMove> Moves{{0, 0, 5, false}};
    for (int Step = 1; Step <= 4; ++Step) {
        for (int I = 0; I <= 300; ++I)
            Moves.push_back(
                {I * 0.1, 10 * std::sin(I * 0.02), 2 - Step * 2 + (300 - I) / 150.0, true});
        for (int I = 0; I <= 400; ++I)
            Moves.push_back({30 - I * 0.075, 15 + 8 * std::cos(I * 0.05), -Step * 2.0, true});
        Moves.push_back({0, 0, 5, false});
    }
    return Moves;
}

} // namespace

// Highlighting by layer without building the path again: with a layer hidden, the picture of
// the runs cut by layer is the picture of the path built with the highlighting on; turned off
// again, the picture of the path as first built.
TEST_F(ViewRender, LayersCutWithoutARebuildLookLikeThePathBuiltWithThem) {
    const TDoubleArray Boundaries = {-5, -3, -1};
    std::vector<bool> Shown(Boundaries.size() + 1, true);
    Shown[1] = false;
    TLayerHighlight Layers;
    Layers.On = true;
    Layers.LayerIndexOf = [&](float Z) { return LayerIndexOf(Boundaries, Z); };
    Layers.LayerShown = [&](std::int32_t L) { return bool(Shown.at(std::size_t(L))); };
    const TToolpathStyle Style = ToolpathStyleOf(Options);

    const QImage Whole = Show(StepsDownProgram(), tdSWIso);
    CutRunsByLayer(Scene, Layers, Style);
    ShowLayerRuns(Scene, Layers, Style.ShowFeed);
    const QImage Cut = Frame();
    BuildToolpath(Scene, Points, Style, true, Layers, {}); // the path built anew, as before
    const QImage Rebuilt = Frame();
    Save(Cut, "layers_cut");
    Save(Rebuilt, "layers_rebuilt");
    EXPECT_GT(DifferentPixels(Cut, Whole), 100); // the layers' colours, one of them hidden
    EXPECT_EQ(DifferentPixels(Cut, Rebuilt), 0);

    BuildToolpath(Scene, Points, Style, true, {}, {});
    CutRunsByLayer(Scene, Layers, Style);
    Frame();
    JoinLayerRuns(Scene, Style);
    EXPECT_EQ(DifferentPixels(Frame(), Whole), 0);
}
