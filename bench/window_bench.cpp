// The main window on big programs, as a user meets it: the time from the start of a load to
// the first frame of the new path on screen, how long the window went without handling
// events during the load, frames while turning the view with the mouse, the memory the load
// added per node, the program text list's cost, and timing the program again with other motion
// options.
//
//   window_bench [--lines N]... [--dir DIR] [--kind mixed|cam] [--frames K] [--load-only]
//   (run it under xvfb-run; --load-only stops after the load's figures)
// The generated program is kept in DIR (voxtrel-bench-N.nc) and reused by later runs.
#include "BenchWindow.h"
#include "GLSceneViewer.h"
#include "ToolpathScene.h"
#include "UfrmMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

std::int64_t SceneNodes(const TToolpathScene& S) {
    std::int64_t Nodes = 0;
    for (std::int32_t I = TToolpathScene::ArrowChildren; I < S.scDCMain->Count(); ++I)
        if (auto* L = dynamic_cast<const TGLLines*>(S.scDCMain->Children(I)))
            Nodes += L->Nodes().Count();
    return Nodes;
}

void Turn(TGLSceneViewer* Viewer, QPoint From, QPoint To) {
    const auto Send = [Viewer](QEvent::Type Type, QPoint P, Qt::MouseButton Button,
                               Qt::MouseButtons Buttons) {
        QMouseEvent E(Type, QPointF(P), Viewer->mapToGlobal(QPointF(P)), Button, Buttons,
                      Qt::ShiftModifier);
        QApplication::sendEvent(Viewer, &E);
    };
    Send(QEvent::MouseButtonPress, From, Qt::MiddleButton, Qt::MiddleButton);
    Send(QEvent::MouseMove, To, Qt::NoButton, Qt::MiddleButton);
    Send(QEvent::MouseButtonRelease, To, Qt::MiddleButton, Qt::NoButton);
}

// The times of AFrames frames, each after a small turn of the view: the median and the slowest.
struct TTurnTimes {
    double Median = 0, Slowest = 0;
};
TTurnTimes TurnTimes(TGLSceneViewer* Viewer, int AFrames) {
    const QPoint Centre(Viewer->width() / 2, Viewer->height() / 2);
    std::vector<double> TurnMs;
    for (int I = 0; I < AFrames; ++I) {
        QElapsedTimer Orbit;
        Orbit.start();
        Turn(Viewer, Centre, Centre + QPoint(3, 1));
        NextFrame(Viewer);
        TurnMs.push_back(double(Orbit.nsecsElapsed()) / 1e6);
    }
    std::sort(TurnMs.begin(), TurnMs.end());
    return {TurnMs[TurnMs.size() / 2], TurnMs.back()};
}

// Handles events until the view rests and its picture is whole.
void WaitForRest(TGLSceneViewer* Viewer) {
    while (Viewer->Renderer().Moving())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    NextWholeFrame(Viewer);
}

// Handles events until the time index of the program on screen is ready.
void WaitForPlaybackIndex(TfrmMain& W) {
    QElapsedTimer Since;
    Since.start();
    while (!W.PlaybackIndexReady()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (Since.elapsed() > 600000) {
            std::fprintf(stderr, "window_bench: the time index was not built\n");
            std::exit(1);
        }
    }
}

// Playback: the first seek (the time index built, the picture split), the frames while the
// tool moves on (each a seek a little further and the frame drawn), and a seek across the
// program with its frame.
void MeasurePlayback(TfrmMain& W, int Frames) {
    constexpr int FarFrames = 60;
    TGLSceneViewer* Viewer = W.Viewer();
    NextWholeFrame(Viewer);
    QElapsedTimer First;
    First.start();
    W.SeekTo(0); // after a re-timing, it waits for the index built anew
    WaitForPlaybackIndex(W);
    NextFrame(Viewer);
    const qint64 FirstMs = First.elapsed();
    const double Total = W.PlaybackSeconds();
    // The jump to the moment the frames start from, with its whole picture: a seek, not a
    // frame while playing.
    QElapsedTimer Jump;
    Jump.start();
    W.SeekTo(Total * 0.4);
    NextWholeFrame(Viewer);
    const qint64 JumpMs = Jump.elapsed();
    const TGLSceneRenderer& R = Viewer->Renderer();
    const std::uint64_t PicturesBefore = R.PicturesMade();
    std::int64_t NodesDrawn = 0;
    QElapsedTimer Play;
    Play.start();
    for (int I = 1; I <= Frames; ++I) {
        W.SeekTo(Total * (0.4 + I * 1e-4));
        NextFrame(Viewer);
        NodesDrawn += R.LastRunNodes();
    }
    const double FrameMs = double(Play.elapsed()) / Frames;
    const std::uint64_t PicturesMade = R.PicturesMade() - PicturesBefore;
    // Frames far apart in the program, as at a high speed: each crosses a few runs, which
    // change sides. The worst frame, and the frames that showed the picture of the runs
    // unfinished.
    const std::uint64_t PicturesBeforeFar = R.PicturesMade();
    qint64 FarWorstMs = 0;
    int Unfinished = 0;
    QElapsedTimer Far;
    Far.start();
    for (int I = 1; I <= FarFrames; ++I) {
        QElapsedTimer One;
        One.start();
        W.SeekTo(Total * (0.4 + 0.5 * I / FarFrames));
        NextFrame(Viewer);
        FarWorstMs = std::max(FarWorstMs, One.elapsed());
        Unfinished += !R.PictureComplete();
    }
    const double FarMs = double(Far.elapsed()) / FarFrames;
    std::printf("  playback far apart: frame %.0f ms, worst %lld ms (%d frames over half the "
                "program, %llu pictures of the runs made, %d frames with the picture "
                "unfinished)\n",
                FarMs, static_cast<long long>(FarWorstMs), FarFrames,
                static_cast<unsigned long long>(R.PicturesMade() - PicturesBeforeFar), Unfinished);
    NextWholeFrame(Viewer);
    QElapsedTimer Seek;
    Seek.start();
    W.SeekTo(Total * 0.05);
    const qint64 SeekOnlyMs = Seek.elapsed();
    NextFrame(Viewer);
    const qint64 SeekMs = Seek.elapsed();
    std::printf("  playback: first seek with the time index %lld ms; jump to 40 %% with its "
                "whole picture %lld ms; frame while playing %.0f ms "
                "(%d frames, %llu pictures of the runs made, %lld nodes drawn onto a frame); "
                "seek across the program %lld ms (%lld ms before drawing)\n",
                static_cast<long long>(FirstMs), static_cast<long long>(JumpMs), FrameMs, Frames,
                static_cast<unsigned long long>(PicturesMade),
                static_cast<long long>(NodesDrawn / Frames), static_cast<long long>(SeekMs),
                static_cast<long long>(SeekOnlyMs));
}

// Layers: three boundaries marked in the view from the front, then the time from each layer
// command to its whole picture: highlighting on, a layer hidden, shown again, highlighting off.
void MeasureLayers(TfrmMain& W) {
    TGLSceneViewer* Viewer = W.Viewer();
    auto* SetLayers = W.findChild<QPushButton*>(QStringLiteral("btnSetLayers"));
    auto* ShowLayers = W.findChild<QPushButton*>(QStringLiteral("btnShowLayers"));
    auto* List = W.findChild<QListView*>(QStringLiteral("lbLayers"));
    auto* Tabs = W.findChild<QTabWidget*>(QStringLiteral("pcInfo"));
    if (Tabs)
        Tabs->setCurrentWidget(W.findChild<QWidget*>(QStringLiteral("tsLayers")));
    W.SetView(T3DView::tdTop);
    SetLayers->click();
    for (const double Share : {0.35, 0.5, 0.65})
        QTest::mouseClick(Viewer, Qt::LeftButton, Qt::NoModifier,
                          QPoint(Viewer->width() / 2, int(Viewer->height() * Share)));
    W.SetView(T3DView::tdSWIso);
    NextWholeFrame(Viewer);
    const auto Timed = [&](const std::function<void()>& ACommand) {
        QElapsedTimer Clock;
        Clock.start();
        ACommand();
        NextWholeFrame(Viewer);
        return static_cast<long long>(Clock.elapsed());
    };
    const auto ClickRow = [&](int ARow) {
        const QModelIndex Index = List->model()->index(ARow, 0);
        QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier,
                          List->visualRect(Index).center());
    };
    const double RssBefore = RssBytes();
    const long long On = Timed([&] { ShowLayers->click(); });
    const double RssAdded = RssBytes() - RssBefore;
    const int Objects = W.ToolpathObjectCount();
    // Turning the view with every run cut by layer.
    const double TurnMs = TurnTimes(Viewer, 10).Median;
    WaitForRest(Viewer);
    const long long Hide = Timed([&] { ClickRow(1); });
    const long long Show = Timed([&] { ClickRow(1); });
    const long long Off = Timed([&] { ShowLayers->click(); });
    std::printf("  layers (%zu boundaries, %d objects highlighted): highlighting on %lld ms, a "
                "layer hidden %lld ms, shown again %lld ms, highlighting off %lld ms (each to "
                "its whole picture); memory added by highlighting %.1f MB; frame while turning "
                "with highlighting on %.0f ms\n",
                W.Layers().size(), Objects, On, Hide, Show, Off, RssAdded / 1e6, TurnMs);
}

void RunOne(TfrmMain& W, std::int64_t Lines, const std::string& Dir, const std::string& Kind,
            int Frames, bool LoadOnly) {
    const std::string File = BenchProgram(Dir, Lines, Kind);
    TGLSceneViewer* Viewer = W.Viewer();

    // A timer that fires whenever the window handles events: the longest gap between two
    // firings is the longest time the window did not answer.
    QElapsedTimer Clock;
    qint64 Last = 0, LongestGap = 0, Ticks = 0;
    QTimer Tick;
    Tick.setInterval(10);
    QObject::connect(&Tick, &QTimer::timeout, [&] {
        const qint64 Now = Clock.elapsed();
        LongestGap = std::max(LongestGap, Now - Last);
        Last = Now;
        ++Ticks;
    });
    QSignalSpy Swapped(Viewer, &QOpenGLWidget::frameSwapped);

    const std::uint64_t UploadsBefore = Viewer->Renderer().UploadCount();
    const double RssBefore = RssBytes();
    Clock.start();
    Tick.start();
    const bool Loaded = W.LoadFile(QString::fromStdString(File));
    const qint64 LoadMs = Clock.elapsed();
    const qint64 FramesDuringLoad = Swapped.count();
    if (!Loaded) {
        std::fprintf(stderr, "window_bench: the load of %s failed\n", File.c_str());
        std::exit(1);
    }
    // The load repaints the window at its end, and with it the new path: then the first
    // frame is drawn in the load, though a huge picture may come whole only in the frames
    // after it; else the next frame is.
    const bool DrawnInLoad = Viewer->Renderer().UploadCount() != UploadsBefore;
    if (!DrawnInLoad)
        NextFrame(Viewer);
    // The path is on screen from here, whole or (a huge one) its first slice.
    const double PathShownSinceStart = SecondsSinceProcessStart();
    WholePicture(Viewer);
    const qint64 FirstFrameMs = Clock.elapsed();
    Tick.stop();
    LongestGap = std::max(LongestGap, FirstFrameMs - Last);
    const double SinceStart = SecondsSinceProcessStart();
    const double RssAfter = RssBytes();
    const std::int64_t Nodes = SceneNodes(W.Scene());
    if (LoadOnly) {
        std::printf("lines %lld: points %d, objects %d, nodes %lld\n"
                    "  load to first frame %.2f s (load %.2f s; process start to the path's "
                    "first frame %.2f s, to this frame %.2f s); longest pause in event handling "
                    "(to the whole first picture) %lld ms\n"
                    "  memory added by the load %.0f MB: %.1f B per node\n",
                    static_cast<long long>(Lines), W.PointsCount(), W.ToolpathObjectCount(),
                    static_cast<long long>(Nodes), FirstFrameMs / 1000.0, LoadMs / 1000.0,
                    PathShownSinceStart, SinceStart, static_cast<long long>(LongestGap),
                    (RssAfter - RssBefore) / 1e6, (RssAfter - RssBefore) / double(Nodes));
        std::fflush(stdout);
        return;
    }
    // Playback's time index is built aside once the picture is whole: how long until it is
    // ready, and its memory. The figures after it are taken with it ready.
    QElapsedTimer IndexClock;
    IndexClock.start();
    WaitForPlaybackIndex(W);
    const qint64 IndexMs = IndexClock.elapsed();
    const double RssIndex = RssBytes() - RssAfter;

    const TTurnTimes Turning = TurnTimes(Viewer, Frames);
    const double FrameMs = Turning.Median;
    const TMovingDetail Detail = Viewer->Renderer().LastMovingDetail();
    const std::int64_t MovingNodes = Viewer->Renderer().LastRunNodes();

    // The view at rest again, then a zoom from the keypad: the time to its final picture.
    QElapsedTimer Rest;
    Rest.start();
    WaitForRest(Viewer);
    const qint64 RestMs = Rest.elapsed();
    auto* ZoomIn = W.findChild<QAction*>(QStringLiteral("acViewZoomIn"));
    QSignalSpy ZoomSwapped(Viewer, &QOpenGLWidget::frameSwapped);
    QElapsedTimer Zoom;
    Zoom.start();
    ZoomIn->trigger();
    ZoomSwapped.wait(600000);
    const qint64 ZoomFirstMs = Zoom.elapsed();
    WaitForRest(Viewer);
    const qint64 ZoomMs = Zoom.elapsed();

    // The text list: scrolling to the end and drawing the last page.
    auto* List = W.findChild<QAbstractItemView*>(QStringLiteral("lbFileText"));
    QElapsedTimer Scroll;
    Scroll.start();
    List->scrollToBottom();
    List->viewport()->repaint();
    const qint64 ScrollMs = Scroll.elapsed();

    std::printf("lines %lld: points %d, objects %d, nodes %lld, text rows %d\n",
                static_cast<long long>(Lines), W.PointsCount(), W.ToolpathObjectCount(),
                static_cast<long long>(Nodes), List->model()->rowCount());
    std::printf("  load to first frame %.2f s (load %.2f s; process start to the path's first "
                "frame %.2f s, to this frame %.2f s); "
                "longest pause in event handling (to the whole first picture) %lld ms; %lld timer "
                "ticks and %lld frames during "
                "the load\n",
                FirstFrameMs / 1000.0, LoadMs / 1000.0, PathShownSinceStart, SinceStart,
                static_cast<long long>(LongestGap), static_cast<long long>(Ticks),
                static_cast<long long>(FramesDuringLoad));
    std::printf("  frame while turning %.0f ms (median of %d frames, the slowest %.0f ms; the last "
                "drew %lld nodes, within %.0f "
                "px, %.0f %% of the pieces); the picture at rest %lld ms after the last turn; "
                "keypad zoom to its first frame %lld ms, to the final picture %lld ms\n",
                FrameMs, Frames, Turning.Slowest, static_cast<long long>(MovingNodes),
                MovingDeviations[Detail.Step], Detail.Share * 100, static_cast<long long>(RestMs),
                static_cast<long long>(ZoomFirstMs), static_cast<long long>(ZoomMs));
    std::printf("  memory added by the load %.0f MB: %.1f B per node (point list, text, scene "
                "and the driver's buffers)\n",
                (RssAfter - RssBefore) / 1e6, (RssAfter - RssBefore) / double(Nodes));
    std::printf("  text list: scroll to the end and draw %lld ms\n",
                static_cast<long long>(ScrollMs));
    std::printf("  playback's time index ready %lld ms after the whole picture (built aside), "
                "memory added %.0f MB\n",
                static_cast<long long>(IndexMs), RssIndex / 1e6);
    // Timing the program again with other motion options, as the settings dialog does, and
    // the longest the window went without handling events meanwhile.
    for (const TMotionSettings& Motion : {TMotionSettings{3000, 800, 0.02}, TMotionSettings{}}) {
        const double RssBeforeRetime = RssBytes();
        const qint64 FramesBeforeRetime = Swapped.count();
        const double RetimeCpu0 = CpuSeconds();
        Last = Clock.elapsed();
        LongestGap = 0;
        Tick.start();
        QElapsedTimer Retime;
        Retime.start();
        W.RetimeProgram(Motion);
        const qint64 RetimeMs = Retime.elapsed();
        Tick.stop();
        const qint64 RetimeGap = std::max(LongestGap, Clock.elapsed() - Last);
        std::printf("  re-timing with other motion options %lld ms (cpu %.0f ms, %lld frames), "
                    "longest pause in event handling %lld ms, memory added %.1f MB\n",
                    static_cast<long long>(RetimeMs), (CpuSeconds() - RetimeCpu0) * 1000,
                    static_cast<long long>(Swapped.count() - FramesBeforeRetime),
                    static_cast<long long>(RetimeGap), (RssBytes() - RssBeforeRetime) / 1e6);
    }
    MeasurePlayback(W, Frames);
    MeasureLayers(W);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    int Frames = 10;
    bool LoadOnly = false;
    const auto Args =
        ParseBenchArgs(argc, argv,
                       "window_bench [--lines N]... [--dir DIR] [--kind mixed|cam] "
                       "[--frames K] [--load-only]",
                       {{"--frames", &Frames, 1}}, {{"--load-only", &LoadOnly, true}});
    if (!Args)
        return 2;

    return RunInMainWindow(argc, argv, "window_bench", *Args, [&](TfrmMain& W, std::int64_t Lines) {
        RunOne(W, Lines, Args->Dir, Args->Kind, Frames, LoadOnly);
    });
}
