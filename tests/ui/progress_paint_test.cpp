// A progress bar whose painting is spaced out during a long job: its value follows every step,
// it is painted at most every PaintEvery while events are handled, and it paints itself at
// once again afterwards.
#include "ProgressPaint.h"

#include <QApplication>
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
        // While events are handled it is painted on the timer, not at each step, though every
        // step moves it visibly.
        int Steps = 0;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            Bar.setValue(++Steps % 2 ? 300 : 600);
            return Counter.Paints >= 2;
        }));
        EXPECT_LT(Counter.Paints, Steps);
    }
    // Afterwards the bar paints its latest value as it always did.
    EXPECT_TRUE(Bar.updatesEnabled());
    const int Before = Counter.Paints;
    Bar.setValue(1000);
    EXPECT_GT(Counter.Paints, Before);
}

} // namespace
