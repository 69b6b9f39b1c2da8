// Picking, program-line selection and layer rebuilds in the main window on big programs: the
// time from a click in the view to the selection shown in the Selection tab and to the whole
// picture after it, the pick's projection alone, a click on a program line, and the rebuilds
// of the layer controls.
//
//   picking_bench [--lines N]... [--dir DIR] [--kind mixed|cam] [--clicks K]     (run it under
//   xvfb-run)
// The generated program is kept in DIR (voxtrel-bench-N.nc) and reused by later runs.
#include "BenchWindow.h"
#include "GLSceneViewer.h"
#include "Picking.h"
#include "ToolpathScene.h"
#include "UfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <time.h>
#include <vector>

namespace {

double Median(std::vector<double> V) {
    std::sort(V.begin(), V.end());
    return V.empty() ? 0 : V[V.size() / 2];
}
double Max(const std::vector<double>& V) {
    return V.empty() ? 0 : *std::max_element(V.begin(), V.end());
}

// Milliseconds of processor time of this thread: on a shared machine the wall clock also
// counts the time other processes had the processor.
double CpuMs() {
    timespec T;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return T.tv_sec * 1e3 + T.tv_nsec / 1e6;
}

// Milliseconds that F takes, wall clock; its processor time is added to ACpu.
template <class TF> double Time(TF&& F, std::vector<double>* ACpu = nullptr) {
    QElapsedTimer T;
    const double Cpu = CpuMs();
    T.start();
    F();
    if (ACpu)
        ACpu->push_back(CpuMs() - Cpu);
    return T.nsecsElapsed() / 1e6;
}

void Press(QWidget* W, QPoint P) {
    QMouseEvent Down(QEvent::MouseButtonPress, QPointF(P), W->mapToGlobal(QPointF(P)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W, &Down);
    QMouseEvent Up(QEvent::MouseButtonRelease, QPointF(P), W->mapToGlobal(QPointF(P)),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(W, &Up);
}

// Client pixels of the middle of a random segment of a random toolpath object.
QPoint RandomSegment(const TfrmMain& W, std::mt19937& Rng) {
    const TToolpathScene& S = W.Scene();
    const std::int32_t Objects = S.ToolpathLinesCount();
    const auto* L = static_cast<const TGLLines*>(S.scDCMain->Children(
        TToolpathScene::ArrowChildren + std::uniform_int_distribution<>(0, Objects - 1)(Rng)));
    const std::int32_t K = std::uniform_int_distribution<>(1, L->Nodes().Count() - 1)(Rng);
    const TVector3d Mid =
        (TVector3d(L->Nodes().Position(K - 1)) + TVector3d(L->Nodes().Position(K))) * 0.5;
    const TGLSceneBuffer& B = W.Viewer()->Buffer();
    const TVector3d P = B.WorldToScreen(Mid);
    return {int(P.X), int(B.Height() - P.Y)};
}

void RunOne(TfrmMain& W, std::int64_t Lines, const std::string& Dir, const std::string& Kind,
            int Clicks) {
    const std::string File = BenchProgram(Dir, Lines, Kind);
    TGLSceneViewer* Viewer = W.Viewer();
    // The clicks come once the picture at rest is whole, as a user clicks once it is there.
    if (!W.LoadFile(QString::fromStdString(File)) || !NextWholeFrame(Viewer)) {
        std::fprintf(stderr, "picking_bench: the load of %s failed\n", File.c_str());
        std::exit(1);
    }
    std::int64_t Nodes = 0;
    for (std::int32_t I = 0; I < W.Scene().ToolpathLinesCount(); ++I)
        Nodes += static_cast<const TGLLines*>(
                     W.Scene().scDCMain->Children(TToolpathScene::ArrowChildren + I))
                     ->Nodes()
                     .Count();
    std::printf("lines %lld: %d objects, %lld nodes\n", static_cast<long long>(Lines),
                W.ToolpathObjectCount(), static_cast<long long>(Nodes));

    std::mt19937 Rng(7);
    auto* SelCount = W.findChild<QLabel*>(QStringLiteral("lblSelCount"));

    // The pick alone: every visible segment projected and tested against the square.
    std::vector<double> Pick, PickCpu;
    for (int I = 0; I < Clicks; ++I) {
        const QPoint P = RandomSegment(W, Rng);
        Pick.push_back(Time(
            [&] {
                PickNearestLines(W.Scene().Objects, PickViewOf(Viewer->Buffer()),
                                 PickRectAround(P.x(), P.y(), 2));
            },
            &PickCpu));
    }
    // A click in the view: press to the Selection tab's texts (all done in the press).
    std::vector<double> Click, ClickCpu, Frame;
    int Hits = 0;
    for (int I = 0; I < Clicks; ++I) {
        const QPoint P = I % 4 == 3 ? QPoint(2, 2) : RandomSegment(W, Rng); // some on empty space
        Click.push_back(Time([&] { Press(Viewer, P); }, &ClickCpu));
        Hits += SelCount->text() != QStringLiteral("0");
        Frame.push_back(Time([&] { NextWholeFrame(Viewer); }));
    }
    std::printf("  pick without kept bounds (every segment projected): median %.1f ms (cpu "
                "%.1f ms), max %.1f ms\n",
                Median(Pick), Median(PickCpu), Max(Pick));
    std::printf("  click in the view to selection shown: first %.1f ms (cpu %.1f ms), then"
                " median %.1f ms (cpu %.1f ms), max %.1f ms; %d of %d hit; next "
                "frame %.0f ms\n",
                Click[0], ClickCpu[0], Median({Click.begin() + 1, Click.end()}),
                Median({ClickCpu.begin() + 1, ClickCpu.end()}),
                Max({Click.begin() + 1, Click.end()}), Hits, Clicks, Median(Frame));

    // A click on a program line: the list row to the highlighted segments and texts.
    auto* List = W.findChild<QAbstractItemView*>(QStringLiteral("lbFileText"));
    std::vector<double> Line;
    for (int I = 0; I < Clicks; ++I) {
        const QModelIndex Index = List->model()->index(
            std::uniform_int_distribution<>(0, List->model()->rowCount() - 1)(Rng), 0);
        List->scrollTo(Index);
        QApplication::processEvents();
        const QPoint P = List->visualRect(Index).center();
        Line.push_back(Time([&] { Press(List->viewport(), P); }));
    }
    std::printf("  click on a program line: median %.2f ms, max %.2f ms\n", Median(Line),
                Max(Line));

    // Layers: three boundaries clicked in the view from the front, highlighting on, one
    // layer hidden, highlighting off.
    W.SetView(T3DView::tdTop);
    auto* SetLayers = W.findChild<QPushButton*>(QStringLiteral("btnSetLayers"));
    auto* ShowLayers = W.findChild<QPushButton*>(QStringLiteral("btnShowLayers"));
    auto* LayerList = W.findChild<QListView*>(QStringLiteral("lbLayers"));
    SetLayers->click();
    for (int Quarter = 1; Quarter <= 3; ++Quarter)
        Press(Viewer, QPoint(Viewer->width() / 2, Viewer->height() * Quarter / 4));
    const double On = Time([&] { ShowLayers->click(); });
    const int LayerCount = LayerList->model()->rowCount();
    const double Objects = W.ToolpathObjectCount();
    const double Hide = Time([&] {
        Press(LayerList->viewport(),
              LayerList->visualRect(LayerList->model()->index(1, 0)).center());
    });
    const double Off = Time([&] { ShowLayers->click(); });
    std::printf("  layer rebuilds (%d layers, %.0f objects): highlighting on %.0f ms, a layer "
                "hidden %.0f ms, highlighting off %.0f ms\n",
                LayerCount, Objects, On, Hide, Off);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    int Clicks = 20;
    const auto Args = ParseBenchArgs(
        argc, argv, "picking_bench [--lines N]... [--dir DIR] [--kind mixed|cam] [--clicks K]",
        {{"--clicks", &Clicks, 2}});
    if (!Args)
        return 2;
    return RunInMainWindow(
        argc, argv, "picking_bench", *Args,
        [&](TfrmMain& W, std::int64_t Lines) { RunOne(W, Lines, Args->Dir, Args->Kind, Clicks); });
}
