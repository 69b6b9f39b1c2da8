// The 3D view on big programs: scene build time, first frame, frames while orbiting, and the
// memory the scene holds per node, the driver's copy of the vertex buffers included. Draws
// off screen (needs an X display for OpenGL: run it under xvfb-run).
//
//   view_bench [--lines N]... [--dir DIR] [--kind mixed|cam] [--frames K]
// The generated program is kept in DIR (voxtrel-bench-N.nc) and reused by later runs.
#include "BenchWindow.h"
#include "HeapPolicy.h"
#include "OptionStyles.h"
#include "RunLevels.h"
#include "SceneRenderer.h"
#include "StandardViews.h"
#include "ToolpathBuilder.h"
#include "VoxtrelOptions.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using TClock = TBenchClock;

struct TSceneFigures {
    std::int64_t Nodes = 0;
    std::int64_t Objects = 0;
    double ArrayBytes = 0;
};

TSceneFigures Measure(const TToolpathScene& S) {
    TSceneFigures R;
    for (std::int32_t I = TToolpathScene::ArrowChildren; I < S.scDCMain->Count(); ++I)
        if (auto* L = dynamic_cast<const TGLLines*>(S.scDCMain->Children(I))) {
            R.Nodes += L->Nodes().Count();
            R.ArrayBytes += double(L->Nodes().MemoryBytes());
            ++R.Objects;
        }
    return R;
}

struct TTimer {
    TClock::time_point Wall = TClock::now();
    double Cpu = CpuSeconds();
    double WallSeconds() const { return Since(Wall); }
    double CpuUsed() const { return CpuSeconds() - Cpu; }
};

// Draws a small scene once, so that the driver's one-time set-up (compiled shader variants
// for plain, stippled and smooth lines and for lit solids) is not counted for the program.
void WarmUp(TGLSceneRenderer& Renderer) {
    TToolpathScene Scene;
    TPointsStorage Points;
    Points.Add(TgCodePoint(10, 0, 5, false, 0));
    Points.Add(TgCodePoint(10, 10, -1, true, 1));
    TVoxtrelOptions Options;
    BuildToolpath(Scene, Points, ToolpathStyleOf(Options), false, {}, {});
    TGLSceneBuffer Buffer(800, 600, Scene.scCamera);
    TBounds Bounds;
    SetView(Scene, Buffer, tdSWIso, Options.ArrowsSize(), Bounds);
    Renderer.Render(Scene.Objects, Buffer, {800, 600, 1});
    QOpenGLContext::currentContext()->functions()->glFinish();
}

void PrintLevels(const TRunLevels& L) {
    std::printf("  simplified levels %.1f B/node:", double(L.MemoryBytes()) / L.NodeCount(-1));
    for (std::int32_t I = 0; I < L.LevelCount(); ++I)
        std::printf(" %lld nodes within %.4g", static_cast<long long>(L.NodeCount(I)),
                    L.Level(I).Deviation);
    std::printf("\n");
}

void RunOne(std::int64_t Lines, const std::string& Dir, const std::string& Kind, int Frames) {
    const std::string File = BenchProgram(Dir, Lines, Kind);

    TTimer T;
    TgCodeReader Reader;
    Reader.LoadFormFile(File);
    Reader.Recognize();
    Reader.Clear();
    const double ReadSeconds = T.WallSeconds();

    TGLSceneRenderer Renderer;
    if (!Renderer.Initialize()) {
        std::fprintf(stderr, "view_bench: the OpenGL context has no legacy functions\n");
        std::exit(1);
    }
    WarmUp(Renderer);
    Renderer.ReleaseResources();

    const double RssBefore = RssBytes();
    TToolpathScene Scene;
    TVoxtrelOptions Options;
    T = {};
    const TBuildResult Built =
        BuildToolpath(Scene, Reader.Points(), ToolpathStyleOf(Options), false, {}, {});
    const double BuildWall = T.WallSeconds(), BuildCpu = T.CpuUsed();
    const double RssScene = RssBytes();

    TGLSceneBuffer Buffer(800, 600, Scene.scCamera);
    TBounds Bounds;
    T = {};
    SetView(Scene, Buffer, tdSWIso, Options.ArrowsSize(), Bounds);
    const double ViewWall = T.WallSeconds();

    T = {};
    Renderer.Render(Scene.Objects, Buffer, {800, 600, 1});
    QOpenGLContext::currentContext()->functions()->glFinish();
    const double FirstWall = T.WallSeconds(), FirstCpu = T.CpuUsed();
    const double RssFrame = RssBytes();
    const std::uint64_t Uploads = Renderer.UploadCount();

    const std::int32_t RestLevel = Renderer.LastLevel();
    const std::int64_t RestNodes = Renderer.PictureNodes() + Renderer.LastRunNodes();

    // Turning with the mouse: the view moves, so a coarser level may be drawn.
    // Without a coarser level to draw, a moving frame is made as the picture at rest.
    Renderer.SetMoving(true);
    std::uint64_t PicturesBefore = 0;
    T = {};
    for (int I = 0; I < Frames; ++I) {
        TurnView(*Scene.scCamera, 3, 1);
        PicturesBefore = Renderer.PicturesMade();
        Renderer.Render(Scene.Objects, Buffer, {800, 600, 1});
        QOpenGLContext::currentContext()->functions()->glFinish();
    }
    const double FrameWall = T.WallSeconds() / Frames, FrameCpu = T.CpuUsed() / Frames;
    const bool Reuploaded = Renderer.UploadCount() != Uploads;
    const std::int64_t MovingNodes =
        Renderer.LastRunNodes() +
        (Renderer.PicturesMade() != PicturesBefore ? Renderer.PictureNodes() : 0);
    Renderer.SetMoving(false);

    // The same view at rest, its picture made anew, and at full detail, for the ratio.
    Renderer.SetSimplify(true);
    T = {};
    Renderer.Render(Scene.Objects, Buffer, {800, 600, 1});
    QOpenGLContext::currentContext()->functions()->glFinish();
    const double RestWall = T.WallSeconds();
    Renderer.SetSimplify(false);
    Renderer.Render(Scene.Objects, Buffer, {800, 600, 1}); // uploads the runs
    QOpenGLContext::currentContext()->functions()->glFinish();
    T = {};
    Renderer.Render(Scene.Objects, Buffer, {800, 600, 1});
    QOpenGLContext::currentContext()->functions()->glFinish();
    const double FullWall = T.WallSeconds();

    const TSceneFigures F = Measure(Scene);
    std::printf("lines %lld: entries %d, points %d, objects %lld, nodes %lld\n",
                static_cast<long long>(Lines), Reader.Points().Count(), Built.PointsCount,
                static_cast<long long>(F.Objects), static_cast<long long>(F.Nodes));
    std::printf("  read+interpret %.2f s; scene build %.3f s (cpu %.3f s); SetView %.3f s\n",
                ReadSeconds, BuildWall, BuildCpu, ViewWall);
    std::printf("  build to first frame %.3f s; first frame %.3f s (cpu %.3f s), uploads %llu\n",
                BuildWall + ViewWall + FirstWall, FirstWall, FirstCpu,
                static_cast<unsigned long long>(Uploads));
    std::printf("  frame while orbiting %.3f s (cpu %.3f s), %d frames, re-uploaded: %s\n",
                FrameWall, FrameCpu, Frames, Reuploaded ? "yes" : "no");
    std::printf("  node arrays %.1f B/node; scene RSS %.1f B/node; with the driver's copy "
                "%.1f B/node\n",
                F.ArrayBytes / F.Nodes, (RssScene - RssBefore) / F.Nodes,
                (RssFrame - RssBefore) / F.Nodes);
    PrintLevels(*Scene.scDCMain->RunLevels());
    std::printf("  drawn nodes: at rest %lld (level %d), while turning %lld; frame at rest %.3f s, "
                "at full detail %.3f s (%.1fx)\n",
                static_cast<long long>(RestNodes), RestLevel, static_cast<long long>(MovingNodes),
                RestWall, FullWall, FullWall / RestWall);
    std::fflush(stdout);
    Renderer.ReleaseResources();
}

} // namespace

int main(int argc, char** argv) {
    int Frames = 10;
    const auto Args = ParseBenchArgs(
        argc, argv, "view_bench [--lines N]... [--dir DIR] [--kind mixed|cam] [--frames K]",
        {{"--frames", &Frames, 1}});
    if (!Args)
        return 2;

    HeapPolicy::KeepFreedMemoryForReuse(); // as the window's process does
    UseViewSurfaceFormat();
    QGuiApplication App(argc, argv);
    QOffscreenSurface Surface;
    Surface.create();
    QOpenGLContext Context;
    if (!Context.create()) {
        std::fprintf(stderr, "view_bench: no OpenGL context (is there an X display?)\n");
        return 1;
    }
    Context.makeCurrent(&Surface);
    QOpenGLFramebufferObjectFormat Fbo;
    Fbo.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    Fbo.setInternalTextureFormat(GL_RGB8);
    QOpenGLFramebufferObject Target(800, 600, Fbo);
    Target.bind();
    for (std::int64_t N : Args->Lines)
        RunOne(N, Args->Dir, Args->Kind, Frames);
    Target.release();
    Context.doneCurrent();
    return 0;
}
