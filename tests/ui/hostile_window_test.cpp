// The main window against files that could block it or exhaust the machine: each is refused
// with a clear error through the central display, and the window works on.
#include "EntryLimit.h"
#include "ErrorDisplay.h"
#include "UfrmMain.h"
#include "VoxtrelOptions.h"
#include "WindowFixture.h"
#include "gCodeReader.h"

#include <QApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

// Readable failure messages for Qt strings.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& L, std::ostream* Os) {
    *Os << '"' << L.join("\", \"").toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

class HostileWindowTest : public TMainWindowFixture {
protected:
    void SetUp() override {
        TMainWindowFixture::SetUp();
        Fifo = Dir.filePath("pipe.nc"); // no writer ever comes
        ASSERT_EQ(mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
        Good = Write("rect.nc", Rectangle);
    }
    void TearDown() override {
        TMainWindowFixture::TearDown();
        SetEntryLimit(0);
    }

    // The window answers and loads a good program.
    void ExpectAlive(TfrmMain& W) {
        ErrorsShown.clear();
        ASSERT_TRUE(W.LoadFile(Good));
        EXPECT_EQ(W.FileName(), Good);
        EXPECT_TRUE(ErrorsShown.isEmpty()) << ErrorsShown.join('\n').toStdString();
    }

    QString Fifo, Good;
};

TEST_F(HostileWindowTest, APipeIsRefusedWhicheverWayItArrives) {
    const QString Error = "Cannot open file \"" + Fifo + "\". Not a regular file";
    TfrmMain& W = Open(Fifo); // the command line
    EXPECT_TRUE(QTest::qWaitFor([] { return !ErrorsShown.isEmpty(); }));
    EXPECT_EQ(ErrorsShown, QStringList{Error});
    EXPECT_TRUE(W.FileName().isEmpty());
    ExpectAlive(W);

    ErrorsShown.clear();
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(Fifo)});
    // A drop goes to the widget that accepted the drag's entry.
    QDragEnterEvent Enter(QPoint(100, 100), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&W, &Enter);
    QDropEvent Drop(QPointF(100, 100), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&W, &Drop);
    EXPECT_TRUE(QTest::qWaitFor([] { return !ErrorsShown.isEmpty(); }));
    EXPECT_EQ(ErrorsShown, QStringList{Error});
    EXPECT_TRUE(W.FileName().isEmpty());
    ExpectAlive(W);

    // The open dialog and the recent-files menu hand the name to the same load.
    ErrorsShown.clear();
    RunGuarded([&] { W.MruHandlerClick(Fifo); });
    EXPECT_EQ(ErrorsShown, QStringList{Error});
    EXPECT_EQ(W.FileName(), QString());
    ExpectAlive(W);
}

TEST_F(HostileWindowTest, AnOptionsFileThatIsAPipeGivesTheDefaults) {
    TfrmMain& W = Open({}, Fifo);
    EXPECT_EQ(ViewerOptions->ArcSegmentSize(), 0.5);
    EXPECT_EQ(ViewerOptions->CutColor(), 8454143);
    ExpectAlive(W);
}

TEST_F(HostileWindowTest, AProgramBeyondTheEntryLimitIsRefusedBeforeItsMemoryIsTaken) {
    TfrmMain& W = Open();
    ExpectAlive(W);
    SetEntryLimit(1000);
    // One full circle of radius 100 in segments of 0.5 mm: 1257 entries.
    const QString Arcs = WriteTestFile(Dir, "arcs.nc", "G0 X100\nG2 X100 Y0 I-100 J0\n");
    ErrorsShown.clear();
    RunGuarded([&] { W.LoadFile(Arcs); });
    EXPECT_EQ(ErrorsShown, QStringList{"Out of memory (строка 1)"}); // the line of the arc
    EXPECT_TRUE(W.FileName().isEmpty());
    EXPECT_LE(W.Reader().Points().Count(), 1000);
    // Straight moves count alike; a program within the limit loads.
    QByteArray Lines;
    for (int I = 0; I < 1001; ++I)
        Lines += "G1 X" + QByteArray::number(I) + "\n";
    const QString Long = WriteTestFile(Dir, "long.nc", Lines);
    ErrorsShown.clear();
    RunGuarded([&] { W.LoadFile(Long); });
    EXPECT_EQ(ErrorsShown, QStringList{"Out of memory (строка 1000)"});
    SetEntryLimit(1001);
    ErrorsShown.clear();
    EXPECT_TRUE(W.LoadFile(Long));
    EXPECT_EQ(W.Reader().Points().Count(), 1001);
    EXPECT_TRUE(ErrorsShown.isEmpty());
}

} // namespace
