/*
 * Checks the pure helpers behind the player's tempo controls: the factor a tune's metre puts on
 * its tempo, the slider value a typed tempo maps to, and the tempo and volume the boxes show. Each
 * table row carries its reason, which SCOPED_TRACE prints when a row fails.
 */
#include "player/playertempo.h"

#include <QString>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
struct MetreCase
{
    const char *why;
    QString text;
    // The expected result of metreTempoFactor for this text; 1.5 for the one 6/8 tune whose Q:
    // does not count dotted quarters.
    double factor;
};

const MetreCase kMetreCases[] = {
    {"6/8 counts eighths", u"X:1\r\nM:6/8\r\nK:G\r\n"_s, 1.5},
    {"6/8 with Q:3/8= is already in dotted quarters", u"X:1\r\nM:6/8\r\nQ:3/8=60\r\nK:G\r\n"_s, 1.0},
    {"4/4", u"X:1\r\nM:4/4\r\nK:G\r\n"_s, 1.0},
    {"only the first M: line counts", u"X:1\r\nM:4/4\r\nK:G\r\nM:6/8\r\n"_s, 1.0},
    {"an M: inside a line is no metre line", u"X:1\r\nT:M:6/8\r\nK:G\r\n"_s, 1.0},
    {"no M: at all", u"X:1\r\nK:G\r\n"_s, 1.0},
};

struct TypedCase
{
    const char *why;
    QString typed;
    // With a base of 120, a typed 100 becomes 100/120 of the base, 83.3 %, shown as slider value
    // 83.
    double playingBase;   // 0: no performance
    // std::nullopt means the typed text leaves the slider where it is.
    std::optional<int> slider;
};

const TypedCase kTypedCases[] = {
    {"above the maximum is the maximum", u"350"_s, 0, 300},
    {"below the minimum is ignored while typing", u"2"_s, 0, std::nullopt},
    {"halves to even", u"150.5"_s, 0, 150},
    {"not a number", u"abc"_s, 0, std::nullopt},
    {"while playing a tempo becomes a percentage", u"100"_s, 120, 83},
    {"while playing, the base tempo is 100 %", u"120"_s, 120, 100},
    {"while playing, too fast a tempo is the maximum", u"500"_s, 120, 300},
    {"while playing, a first digit is ignored", u"1"_s, 120, std::nullopt},
};
} // namespace

TEST(PlayerTempo, SixEightPlaysHalfAgainAsFastUnlessItsTempoIsInDottedQuarters)
{
    for (const MetreCase &c : kMetreCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(metreTempoFactor(c.text), c.factor);
    }
}

TEST(PlayerTempo, TypedTempoMapsOntoTheSliderWithinItsLimits)
{
    for (const TypedCase &c : kTypedCases) {
        SCOPED_TRACE(c.why);
        // The limits are 25 and 300, so "350" and a playing "500" (416 %) both land on 300, while
        // "2" and a playing "1" (0.8 %) fall below 25.
        EXPECT_EQ(typedSliderValue(c.typed, {25, 300, c.playingBase}), c.slider);
    }
}

TEST(PlayerTempo, BoxesShowTempoAndVolumeAsTheUserReadsThem)
{
    // The shown tempo is base times percent over 100: 120 × 150 / 100 = 180, and 120 × 83 / 100 =
    // 99.6, which rounds to 100.
    EXPECT_EQ(shownTempo(120, 150), 180);
    EXPECT_EQ(shownTempo(120, 83), 100);
    // The three points fit 42 × value − 3000: 0 gives −3000, 75 gives 150 and 100 gives 1200.
    EXPECT_EQ(volumeHundredths(0), -3000);
    EXPECT_EQ(volumeHundredths(75), 150);
    EXPECT_EQ(volumeHundredths(100), 1200);
}
