/*
 * Tests the tap-tempo meter and its window. TapTempo turns the interval between two taps into a
 * tempo, counts taps, and averages the counted taps each time its window of seconds closes.
 * f_tempo shows both results, takes taps from the Space key, and reads time from a clock the
 * fixture sets, so each tap happens at a chosen instant and the window timer is stepped by hand.
 */
#include "player/taptempo.h"

#include "app/general.h"
#include "player/f_tempo.h"

#include "scriptedprompter.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TapTempo, EachIntervalGivesItsTempoAndTheFirstTapNone)
{
    const struct
    {
        const char *why;
        double interval;
        std::optional<int> tempo;
    } cases[] = {
        {"half a second", 0.5, 120},
        {"47 hundredths, cut", 0.47, 127},
        {"33.3 hundredths round to 33", 0.333, 181},
        {"a pause of ten seconds", 10.0, 6},
        {"under five thousandths: no hundredth", 0.004, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TapTempo meter;
        EXPECT_EQ(meter.tap(100.0), std::nullopt);
        EXPECT_EQ(meter.count(), 0);
        EXPECT_EQ(meter.tap(100.0 + c.interval), c.tempo);
        EXPECT_EQ(meter.count(), 1);
    }
}

// The first tap is not counted; a window of 15 s then averages its taps.
TEST(TapTempo, TheWindowAveragesTheTapsCountedInIt)
{
    // Taps every 0.5 s for 15 s: 30 taps give 30 × 60 / 15 = 120 and 31 taps give 124.
    for (const auto &[taps, average] : {std::pair{30, 120}, std::pair{31, 124}}) {
        SCOPED_TRACE(taps);
        TapTempo meter;
        meter.tap(0);
        for (int tap = 1; tap <= taps; ++tap)
            meter.tap(tap * 0.5);
        for (int second = 1; second < 15; ++second)
            EXPECT_EQ(meter.second(), std::nullopt);
        EXPECT_EQ(meter.second(), average);
        // Closing the window resets both the tap count and the elapsed seconds for the next
        // window.
        EXPECT_EQ(meter.count(), 0);
        EXPECT_EQ(meter.elapsedSeconds(), 0);
    }
}

namespace {
class TempoWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLangue = u"English"_s;
        ScriptedPrompter::install();
        // The window reads time only through this lambda, so tapAt sets now before it sends each
        // key.
        window = new f_tempo(nullptr, QIcon(), [this] { return now; });
    }

    void tapAt(double seconds)
    {
        now = seconds;
        QTest::keyClick(window, Qt::Key_Space);
    }

    double now = 0;
    QPointer<f_tempo> window;
};
} // namespace

TEST_F(TempoWindowTest, SpaceTapsShowTheTempoAndEachWindowTheAverage)
{
    EXPECT_EQ(window->lab_tempo->text(), u"---"_s);
    tapAt(10.0);
    EXPECT_EQ(window->lab_tempo->text(), u"---"_s);
    EXPECT_EQ(window->lab_tempoCumul->text(), u">>>"_s);
    EXPECT_FALSE(window->sld_echantil->isEnabled());
    EXPECT_TRUE(window->bt_stop->isEnabled());
    EXPECT_TRUE(window->tm_cumul.isActive());
    tapAt(10.5);
    // The second tap, 0.5 s after the first, is the first that yields a tempo.
    EXPECT_EQ(window->lab_tempo->text(), u"120"_s);
    // Too close to the last tap: the tempo stays, the tap counts.
    tapAt(10.503);
    EXPECT_EQ(window->lab_tempo->text(), u"120"_s);
    // The interval is measured from the too-close tap at 10.503, which gives 0.47 s and so 127.
    tapAt(10.973);
    EXPECT_EQ(window->lab_tempo->text(), u"127"_s);

    for (int second = 0; second < 14; ++second)
        window->tm_cumul_Timer();
    EXPECT_EQ(window->prg->value(), 14);
    window->tm_cumul_Timer();
    // Three taps were counted in 15 s: 3 × 60 / 15 = 12.
    EXPECT_EQ(window->lab_tempoCumul->text(), u"12"_s);
    EXPECT_EQ(window->prg->value(), 0);

    window->bt_stop->click();
    EXPECT_EQ(window->lab_tempo->text(), u"---"_s);
    EXPECT_EQ(window->lab_tempoCumul->text(), u"---"_s);
    EXPECT_TRUE(window->sld_echantil->isEnabled());
    EXPECT_FALSE(window->tm_cumul.isActive());
    // Delete by hand, since the window has no parent; the QPointer member keeps this from
    // dangling.
    delete window;
}

TEST_F(TempoWindowTest, TheSliderSetsTheWindowAndEscCloses)
{
    // The slider sets the window length, which the progress bar follows as its maximum.
    window->sld_echantil->setValue(30);
    EXPECT_EQ(window->prg->maximum(), 30);
    tapAt(0);
    for (int tap = 1; tap <= 30; ++tap)
        tapAt(tap);
    for (int second = 0; second < 30; ++second)
        window->tm_cumul_Timer();
    // 30 taps a second apart in a 30 s window: 30 × 60 / 30 = 60.
    EXPECT_EQ(window->lab_tempoCumul->text(), u"60"_s);
    EXPECT_EQ(window->windowTitle(), u"Tap tempo"_s);
    window->show();
    QTest::keyClick(window, Qt::Key_Escape);
    // Esc closes the window and it deletes itself, which the QPointer sees as null once the events
    // are processed.
    QTRY_VERIFY(window.isNull());
}
