/*
 * Checks the metronome at three levels. The first is Metronome's pure interval and accent rules.
 * The second is the f_metro window, driven by a FakeBeatTimer that the test ticks by hand while a
 * RecordingSink collects the MIDI it sends. The third is PreciseBeatTimer against the real clock.
 * The window tests tell accepted from refused input by the beat spot's style sheet and the tempo
 * field's colour.
 */
#include "player/metronome.h"

#include "app/general.h"
#include "player/beattimer.h"
#include "player/f_metro.h"

#include "recordingsink.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

TEST(Metronome, IntervalsAreWholeMillisecondsHalvedInTheOneBeatModes)
{
    const struct
    {
        int tempo;
        Metronome::Bar bar;
        int interval;
    } cases[] = {
        {120, Metronome::Bar::FourFour, 500},    {100, Metronome::Bar::FourFour, 600},
        {70, Metronome::Bar::TwoFour, 857},      {90, Metronome::Bar::ThreeFour, 667},
        {120, Metronome::Bar::OneBeatLoud, 250}, {100, Metronome::Bar::OneBeatSoft, 300},
        {30, Metronome::Bar::FourFour, 2000},    {400, Metronome::Bar::OneBeatLoud, 75},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tempo);
        EXPECT_EQ(Metronome::intervalMs(c.tempo, c.bar), c.interval);
    }
}

TEST(Metronome, EachBarAccentsItsFirstBeat)
{
    using Click = Metronome::Click;
    const struct
    {
        const char *why;
        Metronome::Bar bar;
        QList<Click> clicks;
    } cases[] = {
        {"4/4", Metronome::Bar::FourFour, {Click::Loud, Click::Soft, Click::Soft, Click::Soft, Click::Loud, Click::Soft}},
        {"3/4", Metronome::Bar::ThreeFour, {Click::Loud, Click::Soft, Click::Soft, Click::Loud, Click::Soft, Click::Soft}},
        {"2/4", Metronome::Bar::TwoFour, {Click::Loud, Click::Soft, Click::Loud, Click::Soft, Click::Loud, Click::Soft}},
        {"1/4 (+): every second tick silent", Metronome::Bar::OneBeatLoud,
         {Click::Loud, Click::None, Click::Loud, Click::None, Click::Loud, Click::None}},
        {"1/4 (-): the soft click", Metronome::Bar::OneBeatSoft,
         {Click::Soft, Click::None, Click::Soft, Click::None, Click::Soft, Click::None}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A new Metronome per case, so no count carries over from one bar to the next.
        Metronome metronome;
        metronome.start(c.bar);
        for (qsizetype tick = 0; tick < c.clicks.size(); ++tick) {
            const Metronome::Tick beat = metronome.tick();
            EXPECT_EQ(beat.click, c.clicks[tick]) << tick;
            // A tick is a first beat exactly when its click matches the pattern's first click.
            // That is each Loud tick in 2/4 to 4/4 and each sounding tick in the one-beat modes,
            // but never a silent one.
            EXPECT_EQ(beat.firstBeat, c.clicks[tick] == c.clicks[0]) << tick;
        }
    }
}

namespace {
// Ticks when the test says so.
class FakeBeatTimer : public BeatTimer
{
public:
    // Keeps the interval and callback without running anything; starts counts every start, so a
    // test can see that a refused tempo restarted nothing.
    void start(int intervalMs, Tick tick) override
    {
        interval = intervalMs;
        m_tick = std::move(tick);
        ++starts;
    }
    // Dropping the callback is what makes isActive false after stop.
    void stop() override { m_tick = nullptr; }
    bool isActive() const override { return bool(m_tick); }
    void tick() { m_tick(); }

    int interval = 0;
    int starts = 0;

private:
    Tick m_tick;
};

class MetroWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLangue = u"English"_s;
        auto fake = std::make_unique<FakeBeatTimer>();
        // The raw pointer is taken before ownership moves into the window, and it stays valid as
        // long as window lives.
        timer = fake.get();
        window = std::make_unique<f_metro>(nullptr, sink, std::move(fake));
    }

    QString spot() const { return window->lab_spot->styleSheet(); }
    bool spotIsGreen() const { return spot().contains(u"rgb(0, 255, 0)"_s); }
    void typeTempo(const QString &text)
    {
        // Typing over a selection sends each key, so the field passes through every prefix of the
        // text, as a user's typing would.
        window->txt_bpm->selectAll();
        QTest::keyClicks(window->txt_bpm, text);
    }

    RecordingSink sink;
    FakeBeatTimer *timer = nullptr;
    std::unique_ptr<f_metro> window;
};
} // namespace

TEST_F(MetroWindowTest, ClicksOnTheDrumKitWithTheSpotOnTheFirstBeat)
{
    EXPECT_EQ(window->windowTitle(), u"Metronome"_s);
    window->chk_start->click();
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval, 500);
    // The first tick of the bar lights the spot and the second turns it off.
    timer->tick();
    EXPECT_TRUE(spotIsGreen());
    timer->tick();
    EXPECT_FALSE(spotIsGreen());
    // Before the first click the window sends a bank and a program, then one note per tick: the
    // first beat at velocity 127, the next at 90.
    EXPECT_EQ(sink.sent(), (QStringList{u"bank 17 128"_s, u"program 17 0"_s, u"noteOn 17 76 127"_s,
                                        u"noteOn 17 77 90"_s}));

    // opt_mes[4] halves the interval (60000 / 120 / 2 = 250); of its two ticks only one sounds,
    // with the soft note.
    window->opt_mes[4]->click();
    EXPECT_EQ(timer->interval, 250);
    sink.clear();
    timer->tick();
    timer->tick();
    EXPECT_EQ(sink.sent(), QStringList{u"noteOn 17 77 90"_s});

    window->chk_start->click();
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(spotIsGreen());
    window->close();
    // mid(1) skips the soft note still in the sink from the two ticks above; closing then silences
    // channel 17.
    EXPECT_EQ(sink.sent().mid(1), (QStringList{u"notesOff 17"_s, u"soundsOff 17"_s}));
}

TEST_F(MetroWindowTest, ATempoOutOfRangeTurnsRedAndChangesNothing)
{
    window->chk_start->click();
    // Whole texts at once: typed key by key, 450 passes through 45.
    for (const QString &typed : {u"25"_s, u"450"_s, u"fast"_s}) {
        SCOPED_TRACE(typed.toStdString());
        window->txt_bpm->setText(typed);
        EXPECT_TRUE(window->txt_bpm->styleSheet().contains(u"color: rgb(255, 0, 0)"_s));
        // The timer was still started only once and still at 500 ms, so a refused tempo leaves the
        // beat as it was.
        EXPECT_EQ(timer->starts, 1);
        EXPECT_EQ(timer->interval, 500);
    }
    typeTempo(u"200"_s);
    // 60000 / 200 = 300, and the slider follows the typed tempo.
    EXPECT_EQ(timer->interval, 300);
    EXPECT_EQ(window->sl_bpm->value(), 200);
    timer->tick();
    EXPECT_TRUE(spotIsGreen());

    // A red tempo starts nothing: the button comes back up.
    window->chk_start->click();
    // 12 is refused like 25, so the field is red when start is pressed again.
    typeTempo(u"12"_s);
    window->chk_start->click();
    EXPECT_FALSE(window->chk_start->isChecked());
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(window->chk_start->styleSheet().contains(u"rgb(0, 192, 0)"_s));
}

TEST_F(MetroWindowTest, TheSliderAndATypedFractionMeetOnAWholeTempo)
{
    // A fraction is rounded to the nearest whole tempo, 120.6 giving 121, and the field is
    // rewritten with that value.
    typeTempo(u"120.6"_s);
    EXPECT_EQ(window->sl_bpm->value(), 121);
    EXPECT_EQ(window->txt_bpm->text(), u"121"_s);
    window->sl_bpm->setValue(90);
    EXPECT_EQ(window->txt_bpm->text(), u"90"_s);
    window->opt_mes[2]->click();
    window->chk_start->click();
    // 60000 / 90 = 666.67 → 667, so opt_mes[2] does not halve.
    EXPECT_EQ(timer->interval, 667);
}

// The real timer: ticks a little after each whole interval, never early.
TEST(PreciseBeatTimer, TicksOnTheGridOfItsInterval)
{
    PreciseBeatTimer timer;
    // The counters are atomic because the test's polling reads what the timer's callback writes.
    std::atomic<int> ticks = 0;
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> fifthAt = 0;
    timer.start(20, [&] {
        if (++ticks == 5)
            fifthAt = clock.elapsed();
    });
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 5, 10000);
    timer.stop();
    const int stoppedAt = ticks;
    // Five ticks of 20 ms cannot come before 100 ms if no tick is early.
    EXPECT_GE(fifthAt, 100);
    // Three ticks of a second timer on the same grid: the first has had room for three more.
    PreciseBeatTimer witness;
    std::atomic<int> witnessTicks = 0;
    witness.start(20, [&] { ++witnessTicks; });
    QTRY_VERIFY_WITH_TIMEOUT(witnessTicks >= 3, 10000);
    witness.stop();
    // The stopped timer added no tick while the witness ran.
    EXPECT_EQ(ticks, stoppedAt);
    EXPECT_FALSE(timer.isActive());
}
