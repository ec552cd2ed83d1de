/*
 * Checks the fingering grid model, the numbering of ticked keys and the limits of typed fields,
 * with no widget involved. A grid built from a hole and an octave count holds one cell per hole
 * for each of twelve notes an octave; cells are counted from 0, while notes and separators are
 * counted from 1. Greyed notes and separators are marks over those cells, and loading cells from a
 * file clears the marks. PitchTicks numbers ticked keys, and limitedHoleCount, limitedOctaveCount
 * and normalInstrumentName keep typed text in range.
 */
#include "tablature/fingeringgrid.h"
#include "tablature/pitchticks.h"
#include "tablature/tablaturedefinition.h"

#include <gtest/gtest.h>

namespace {
FingeringGrid builtGrid(int holes, int octaves)
{
    FingeringGrid grid;
    grid.build(holes, octaves);
    return grid;
}
} // namespace

TEST(FingeringGrid, BuildsOneCellPerHoleOfEveryNote)
{
    struct Case
    {
        int holes;
        int octaves;
        int cells;
        int separators;
    };
    // Cells are holes × 12 × octaves, for example 6 × 12 × 2 = 144, and separators are holes ×
    // octaves, 6 × 2 = 12.
    for (const Case &c : {Case{6, 2, 144, 12}, Case{12, 4, 576, 48}, Case{3, 1, 36, 3}}) {
        const FingeringGrid grid = builtGrid(c.holes, c.octaves);
        EXPECT_EQ(grid.cells(), QByteArray(c.cells, HoleState::Open));
        EXPECT_EQ(grid.separatorCount(), c.separators);
    }
}

TEST(FingeringGrid, NoteNamesStartEveryOctaveAtTheLowestNote)
{
    const int lowestD = TablatureKeys::indexOf("D,");
    QStringList names;
    // Notes run 1 to 24 from D, so note 13 names D again, a full octave above note 1.
    for (int note = 1; note <= 24; ++note)
        names << FingeringGrid::noteName(note, lowestD);
    const QString octave = "D Eb E F F# G Ab A Bb B C C#";
    EXPECT_EQ(names.join(' '), octave + ' ' + octave);

    EXPECT_EQ(FingeringGrid::octaveMark(12), "");
    // Notes 13 to 24 take one mark and from 25 on two, note 48 being the last of four octaves.
    EXPECT_EQ(FingeringGrid::octaveMark(13), "+");
    EXPECT_EQ(FingeringGrid::octaveMark(25), "++");
    EXPECT_EQ(FingeringGrid::octaveMark(48), "++");
}

TEST(FingeringGrid, ClickCyclesOpenHalfClosedAndLeavesOtherCodes)
{
    FingeringGrid grid = builtGrid(6, 1);
    QByteArray seen;
    for (int click = 0; click < 4; ++click) {
        EXPECT_FALSE(grid.clickCell(0));
        seen += grid.code(0);
    }
    // Clicking cycles through three codes, so the fourth click repeats the first.
    EXPECT_EQ(seen, "1201");

    // Greying note 2 makes its six cells, 6 to 11, not playable; clicking one leaves it so and
    // returns true.
    grid.toggleNote(2);
    EXPECT_TRUE(grid.clickCell(6)) << "a not-playable cell flashes";
    EXPECT_EQ(grid.code(6), HoleState::NotPlayable);

    // Separator 3 with six holes is octave 1, hole 3, so it covers cell 2, which a click then
    // leaves as it is.
    grid.toggleSeparator(3);
    grid.clickCell(2);
    EXPECT_EQ(grid.code(2), HoleState::Separator);
}

TEST(FingeringGrid, NoteToggleSkipsSeparatorCells)
{
    FingeringGrid grid = builtGrid(3, 1);
    grid.toggleSeparator(2);
    // Separator 2 covers the middle cell of each note, and this click makes cell 0 half open.
    grid.clickCell(0);

    grid.toggleNote(1);
    EXPECT_TRUE(grid.isNoteGreyed(1));
    EXPECT_EQ(grid.cells().left(3), "373");
    grid.toggleNote(1);
    EXPECT_FALSE(grid.isNoteGreyed(1));
    // Ungreying opens the outer cells instead of bringing back the half-open state cell 0 had.
    EXPECT_EQ(grid.cells().left(3), "070");
}

TEST(FingeringGrid, SeparatorToggleCoversItsHoleInTwelveNotesOfItsOctave)
{
    FingeringGrid grid = builtGrid(3, 2);
    grid.toggleNote(14);   // a greyed note of octave 2
    grid.toggleSeparator(5); // octave 2, hole 2
    QByteArray expected(72, HoleState::Open);
    // Separator 5 with three holes is octave 2, hole 2: the middle cell, offset 1, of notes 13 to
    // 24, cells (12 + step) × 3 + 1.
    for (int step = 0; step < 12; ++step)
        expected[(12 + step) * 3 + 1] = HoleState::Separator;
    // Note 14 greyed: its other cells, 39 and 41, stay not playable beside the separator.
    expected[13 * 3] = expected[13 * 3 + 2] = HoleState::NotPlayable;
    EXPECT_EQ(grid.cells(), expected);

    grid.toggleSeparator(5);
    for (int step = 0; step < 12; ++step)
        expected[(12 + step) * 3 + 1] = HoleState::Open;
    EXPECT_EQ(grid.cells(), expected) << "switching it off opens every cell of the row";
}

TEST(FingeringGrid, CellsFromAFileShowWithoutMarks)
{
    FingeringGrid grid = builtGrid(3, 1);
    grid.toggleNote(1);
    QByteArray cells(36, HoleState::Separator);
    grid.setCells(cells);
    EXPECT_EQ(grid.cells(), cells);
    EXPECT_FALSE(grid.isNoteGreyed(1));
    EXPECT_FALSE(grid.isSeparatorOn(1));
    // Marks start cleared after loading, so the first toggle switches separator 1 on; cell 0 was
    // already a separator and stays one.
    grid.toggleSeparator(1);
    EXPECT_TRUE(grid.isSeparatorOn(1));
    EXPECT_EQ(grid.code(0), HoleState::Separator);
}

TEST(PitchTicks, NumbersFillTheLowestGap)
{
    PitchTicks ticks;
    const int a = TablatureKeys::indexOf("A");
    const int b = TablatureKeys::indexOf("B");
    const int c = TablatureKeys::indexOf("C");
    const int d = TablatureKeys::indexOf("D");
    ticks.tick(a);
    ticks.tick(b);
    ticks.tick(c);
    // Unticking B frees number 2, so D, ticked next, takes it rather than 4.
    ticks.untick(b);
    ticks.tick(d);
    EXPECT_EQ(ticks.numberOf(a), 1);
    EXPECT_EQ(ticks.numberOf(b), 0);
    EXPECT_EQ(ticks.numberOf(c), 3);
    EXPECT_EQ(ticks.numberOf(d), 2);
}

TEST(PitchTicks, NinthKeyIsRefused)
{
    PitchTicks ticks;
    for (int key = 0; key < 8; ++key)
        ASSERT_TRUE(ticks.tick(key));
    // With eight keys ticked, any further tick is refused and the key keeps number 0.
    EXPECT_FALSE(ticks.tick(20));
    EXPECT_EQ(ticks.numberOf(20), 0);
    EXPECT_EQ(ticks.tickedCount(), 8);
}

TEST(TablatureFields, CountFieldsKeepTheirRange)
{
    struct Case
    {
        const char *why;
        QString typed;
        QString holes;
        QString octaves;
    };
    // Holes run from 3 to 12 and octaves from 1 to 4; empty or non-numeric text gives 6 holes and
    // 1 octave, and other values are rounded and clamped, so " 5 holes" gives 5 holes but 4
    // octaves.
    const Case cases[] = {
        {"emptied", "", "6", "1"},
        {"not a number", "x", "6", "1"},
        {"below the minimum", "1", "3", "1"},
        {"above the maximum", "20", "12", "4"},
        {"blanks and junk dropped", " 5 holes", "5", "4"},
        {"rounded", "3.6", "4", "4"},
        {"huge", "1e999", "12", "4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(limitedHoleCount(c.typed), c.holes);
        EXPECT_EQ(limitedOctaveCount(c.typed), c.octaves);
    }
}

TEST(TablatureFields, InstrumentNameKeepsWhatThePostScriptTitleCanHold)
{
    struct Case
    {
        const char *why;
        QString typed;
        QString kept;
    };
    const Case cases[] = {
        {"plain", "Low D", "Low D"},
        {"cut to 13", "Fourteen chars", "Fourteen char"},
        {"trailing blank", "Whistle ", "Whistle"},
        {"parentheses and backslash break the string", "Pipe (G)\\", "Pipe G"},
        {"'=' and '<' would hide the pitch lines", "a=b<c", "abc"},
        {"letters outside ASCII", "Flûte", "Flte"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(normalInstrumentName(c.typed), c.kept);
    }
}
