// The program text list on a program of one very long line: the time from the start of its
// load to the list's first paint, and the paint alone at the line's start and scrolled to its
// end (the first paint there counts the cells up to it, a later one starts from a mark).
//
//   textlist_bench [MB]...        (run it under xvfb-run; default: 1 and 10)
// The programs are kept in /tmp (voxtrel-longline-N.nc) and reused by later runs.
#include "BenchWindow.h"
#include "UfrmMain.h"

#include <QElapsedTimer>
#include <QAbstractItemView>
#include <QScrollBar>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// One line of about Megabytes MB of moves, with a comment in its middle.
std::string LongLineProgram(std::int64_t Megabytes) {
    const std::string File = "/tmp/voxtrel-longline-" + std::to_string(Megabytes) + ".nc";
    if (std::ifstream(File).good())
        return File;
    const std::size_t Bytes = static_cast<std::size_t>(Megabytes) << 20;
    std::string Line = "G1 X1 Y1";
    while (Line.size() < Bytes / 2)
        Line += " X1.5 Y2.5";
    Line += " (HALF WAY)";
    while (Line.size() < Bytes)
        Line += " X1.5 Y2.5";
    std::ofstream(File, std::ios::binary) << Line << "\nM30\n";
    return File;
}

// One paint of the rows on screen (into a picture, so that it is drawn whatever the window
// system does with the window meanwhile).
double PaintMs(QAbstractItemView* List) {
    QElapsedTimer Clock;
    Clock.start();
    List->viewport()->grab();
    return double(Clock.nsecsElapsed()) / 1e6;
}

void RunOne(TfrmMain& W, std::int64_t Megabytes) {
    const std::string File = LongLineProgram(Megabytes);
    auto* List = W.findChild<QAbstractItemView*>(QStringLiteral("lbFileText"));
    QElapsedTimer Clock;
    Clock.start();
    W.LoadFile(QString::fromStdString(File));
    const double LoadMs = double(Clock.nsecsElapsed()) / 1e6;
    List->visualRect(List->model()->index(0, 0)); // the rows laid out, as before a paint
    const double FirstMs = PaintMs(List);
    const double ToFirstMs = double(Clock.nsecsElapsed()) / 1e6;
    const double AgainMs = PaintMs(List);
    List->horizontalScrollBar()->setValue(List->horizontalScrollBar()->maximum());
    const double EndMs = PaintMs(List);
    const double EndAgainMs = PaintMs(List);
    List->horizontalScrollBar()->setValue(0);
    std::printf("line of %lld MB: load %.0f ms; load to the list's first paint %.0f ms (the paint "
                "%.1f ms); paint again %.1f ms; scrolled to the line's end (column %d) %.1f ms, "
                "again %.1f ms\n",
                static_cast<long long>(Megabytes), LoadMs, ToFirstMs, FirstMs, AgainMs,
                List->horizontalScrollBar()->maximum(), EndMs, EndAgainMs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    TBenchArgs Args;
    for (int I = 1; I < argc; ++I) {
        const long long Megabytes = std::atoll(argv[I]);
        if (Megabytes <= 0) {
            std::fprintf(stderr, "usage: textlist_bench [MB]...\n");
            return 2;
        }
        Args.Lines.push_back(Megabytes);
    }
    if (Args.Lines.empty())
        Args.Lines = {1, 10};
    return RunInMainWindow(argc, argv, "textlist_bench", Args,
                           [](TfrmMain& W, std::int64_t Megabytes) { RunOne(W, Megabytes); });
}
