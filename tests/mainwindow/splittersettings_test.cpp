/*
 * Tests readSplitters and storedSplitters. Three stored texts are read into three splitter
 * positions. Blank, unparsable or infinite texts fall back to defaults taken from the inner size,
 * halves round to even, negatives come to 0, and values past the inner size are clamped to it. A
 * minimised window stores empty texts, which read back as the defaults.
 */
#include "mainwindow/splittersettings.h"

#include "layoutfixture.h"

#include <gtest/gtest.h>

namespace {

struct ReadCase
{
    const char *why;
    QString stored;
    // −1 means the case expects kDefaults rather than three equal numbers.
    int expected;  // for each of the three keys; -1: the defaults
};

constexpr QSize kInner{12000, 9000};
// A third of the width, half and three quarters of the height.
constexpr Splitters kDefaults{4000, 4500, 6750};

// 12000 / 3 = 4000, 9000 / 2 = 4500, 9000 × 3 / 4 = 6750.
const ReadCase kReadCases[] = {
    {"absent key", QString(), -1},
    {"present but empty", QString(""), -1},
    {"blanks only", QString("   "), -1},
    {"plain number", QString("3000"), 3000},
    {"blanks around", QString(" 3000 "), 3000},
    {"quarter twips of a stored default", QString("5253.75"), 5254},
    {"half rounds to even, down", QString("3000.5"), 3000},
    {"half rounds to even, up", QString("3001.5"), 3002},
    {"not a number", QString("abc"), -1},
    {"number with trailing text", QString("12abc"), -1},
    {"infinite", QString("inf"), -1},
    {"not a number either", QString("nan"), -1},
    {"negative comes to the window's edge", QString("-50"), 0},
};

TEST(SplitterSettings, ReadsStoredPositionsOrTheirDefaults)
{
    for (const ReadCase &c : kReadCases) {
        SCOPED_TRACE(c.why);
        // The same text goes into all three slots, so one case checks all three keys.
        const Splitters read = readSplitters({c.stored, c.stored, c.stored}, kInner);
        const Splitters expected = c.expected < 0 ? kDefaults : Splitters{c.expected, c.expected, c.expected};
        EXPECT_EQ(read, expected);
    }
}

TEST(SplitterSettings, DefaultsFollowTheInnerSize)
{
    // 12001 / 3 is 4000.33 and comes to 4000; 9001 × 3 / 4 is 6750.75 and comes to 6751. A zero
    // size gives zero defaults.
    EXPECT_EQ(readSplitters({}, {12001, 9001}), (Splitters{4000, 4500, 6751}));
    EXPECT_EQ(readSplitters({}, {0, 0}), (Splitters{0, 0, 0}));
}

// A position stored by a bigger window, or typed into the settings file,
// comes back inside the window and then out of the panes' way.
TEST(SplitterSettings, PositionsOutsideTheWindowAreClamped)
{
    // "1e5" parses as 100000. Each value is clamped to the inner size: 12000 for the first, 9000
    // for the other two.
    const Splitters read = readSplitters({"99999", "1e5", "40000"}, kInner);
    EXPECT_EQ(read, (Splitters{12000, 9000, 9000}));

    PaneLayoutInput in = baseInput();
    in.splitters = read;
    // The layout pass then moves them out of the panes' way, to the same edge values the drop
    // tests reach.
    EXPECT_EQ(layOut(in).splitters, (Splitters{11800, 8380, 7340}));
}

TEST(SplitterSettings, StoredPositionsReadBackUnchanged)
{
    const Splitters splitters{3915, 6090, 2745};
    const StoredSplitters stored = storedSplitters(splitters, false);
    EXPECT_EQ(stored, (StoredSplitters{"3915", "6090", "2745"}));
    // Whole positions stored as plain numbers read back unchanged.
    EXPECT_EQ(readSplitters(stored, kInner), splitters);
}

TEST(SplitterSettings, MinimisedWindowStoresEmptyTextsThatReadAsDefaults)
{
    // true marks a minimised window; its positions are not stored.
    const StoredSplitters stored = storedSplitters({3915, 6090, 2745}, true);
    EXPECT_EQ(stored, (StoredSplitters{"", "", ""}));
    EXPECT_EQ(readSplitters(stored, kInner), kDefaults);
}

} // namespace
