#include "mainwindow/progresspanel.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A file of thousands of tunes moves the bar once a tune: it repaints a
// few times a second, not once a tune, and ends showing the whole.
TEST(ProgressPanel, ABarMovedThousandsOfTimesRepaintsAFewTimesAndEndsFull)
{
    QFrame panel;
    panel.resize(1500, 25);
    auto *caption = new QLabel(&panel);
    auto *bar = new QProgressBar(&panel);
    bar->setGeometry(80, 2, 1400, 20);
    ProgressPanel progress(&panel, caption, bar);
    progress.showCaption(QStringLiteral("Build..."));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const PaintCounter counter(bar);

    constexpr int kTunes = 10000;
    QElapsedTimer clock;
    clock.start();
    progress.setMaximum(kTunes);
    for (int tune = 1; tune <= kTunes; ++tune)
        progress.setValue(tune);
    const qint64 elapsed = clock.elapsed();

    EXPECT_EQ(bar->value(), kTunes);
    EXPECT_LE(counter.paints, elapsed / ProgressPanel::kBarIntervalMs + 2);
    EXPECT_GE(counter.paints, 1) << "the end is painted";
}

} // namespace
