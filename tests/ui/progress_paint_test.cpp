// A progress bar whose painting is spaced out during a long job: its value follows every step,
// it is painted at most every PaintEvery while events are handled, and it paints itself at
// once again afterwards.
#include "ProgressPaint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts the paint events of a widget.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* E) override {
        if (E->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

TEST(ProgressPaint, TheBarIsPaintedAFewTimesASecondWhileTheJobRuns) {
    QProgressBar Bar;
    Bar.setRange(0, 1000);
    Bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Bar));
    TPaintCounter Counter;
    Bar.installEventFilter(&Counter);
    {
        const TProgressPaint Paint(&Bar);
        // Steps that each move the bar visibly paint nothing at once.
        for (int V = 50; V <= 500; V += 50)
            Bar.setValue(V);
        EXPECT_EQ(Bar.value(), 500);
        EXPECT_EQ(Counter.Paints, 0);
        // Events handled for a while paint it on the timer, not at every step.
        QElapsedTimer Clock;
        Clock.start();
        int Steps = 0;
        while (Clock.elapsed() < 5 * TProgressPaint::PaintEvery) {
            Bar.setValue(500 + (++Steps % 400));
            QApplication::processEvents();
        }
        EXPECT_GE(Counter.Paints, 1);
        EXPECT_LT(Counter.Paints, Steps / 2);
    }
    // Afterwards the bar paints its latest value as it always did.
    EXPECT_TRUE(Bar.updatesEnabled());
    const int Before = Counter.Paints;
    Bar.setValue(1000);
    EXPECT_GT(Counter.Paints, Before);
}

} // namespace
