/*
 * Tests CurseurTrack, a value type that maps a thumb's left edge in twips to a value and back, and
 * clamps a wished left edge to the rail. The braced arguments are X1, the rail end, the thumb
 * width, Min and Max. The travel is the rail end minus X1 minus the thumb width, and both mappings
 * divide by it. The cases cover rounding of halves, negative ranges, and limits or rails with no
 * room.
 */
#include "controls/curseurtrack.h"

#include <gtest/gtest.h>

namespace {

// Min 0, Max 100 on a travel of 1000 twips starting at X1 = 20.
CurseurTrack hundredOnThousand()
{
    // The travel is 1140 − 20 − 120 = 1000 twips for 100 steps, so each 10 twips of offset is one
    // step.
    return CurseurTrack{20, 1140, 120, 0, 100};
}

struct ValueCase
{
    const char *why;
    double offset;   // thumb left - X1, in twips
    int value;
};

// An offset of 5 twips gives 0.5 and 25 gives 2.5. Both round to the even neighbour, 0 and 2, as
// 15 and 35 round to 2 and 4.
const ValueCase kValueCases[] = {
    {"left end gives Min", 0, 0},
    {"middle", 500, 50},
    {"0.5 goes to the even 0", 5, 0},
    {"1.5 goes to the even 2", 15, 2},
    {"2.5 goes to the even 2", 25, 2},
    {"3.5 goes to the even 4", 35, 4},
    {"right end gives Max", 1000, 100},
};

struct ClampCase
{
    const char *why;
    CurseurTrack track;
    double wished;
    double clamped;
};

// The highest left edge is the rail end minus the thumb: 1140 − 120 = 1020. When the rail is
// shorter than the thumb (100 − 20 < 120), every wish goes to X1.
const ClampCase kClampCases[] = {
    {"on the rail stays", hundredOnThousand(), 300, 300},
    {"left of X1 goes to X1", hundredOnThousand(), -50, 20},
    {"past the end stops at X2 - thumb", hundredOnThousand(), 5000, 1020},
    {"rail shorter than the thumb: X1", CurseurTrack{20, 100, 120, 0, 100}, 60, 20},
};

} // namespace

TEST(CurseurTrack, ValueFromThumbRoundsHalvesToEven)
{
    const CurseurTrack track = hundredOnThousand();
    for (const ValueCase &c : kValueCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(track.valueFromLeft(track.x1 + c.offset), c.value);
    }
}

TEST(CurseurTrack, ValueAndThumbMapBothWaysOnNegativeRanges)
{
    // The range is −50 to 50 over the same 1000 twips, so value 0 sits halfway at 20 + 500 = 520.
    const CurseurTrack track{20, 1140, 120, -50, 50};
    EXPECT_DOUBLE_EQ(track.leftFromValue(-50), 20);
    EXPECT_DOUBLE_EQ(track.leftFromValue(0), 520);
    EXPECT_DOUBLE_EQ(track.leftFromValue(50), 1020);
    EXPECT_EQ(track.valueFromLeft(520), 0);
    EXPECT_EQ(track.valueFromLeft(1020), 50);
}

TEST(CurseurTrack, ClampKeepsTheThumbOnTheRail)
{
    for (const ClampCase &c : kClampCases) {
        SCOPED_TRACE(c.why);
        EXPECT_DOUBLE_EQ(c.track.clampLeft(c.wished), c.clamped);
    }
}

TEST(CurseurTrack, DegenerateLimitsAndRailsGiveFiniteResults)
{
    // With Min equal to Max, or a travel of 0 or less (rail ends 140 and 100), the mappings give
    // X1 and Min rather than dividing by zero.
    const CurseurTrack maxIsMin{20, 1140, 120, 7, 7};
    EXPECT_DOUBLE_EQ(maxIsMin.leftFromValue(7), 20);
    EXPECT_EQ(maxIsMin.valueFromLeft(500), 7);

    for (double railEnd : {140.0, 100.0}) {
        SCOPED_TRACE(railEnd);
        const CurseurTrack noTravel{20, railEnd, 120, 0, 100};
        EXPECT_DOUBLE_EQ(noTravel.leftFromValue(50), 20);
        EXPECT_EQ(noTravel.valueFromLeft(20), 0);
    }
}
