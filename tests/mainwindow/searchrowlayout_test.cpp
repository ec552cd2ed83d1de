/*
 * Checks the fixed geometry of the search rows and the mixer panel. Captions follow the line
 * prefixes: row 0 is "%", the sampled rows 1, 11, 20 and 26 fit the letter 'A' + row - 1, rows 27
 * to 31 carry lower-case prefixes, and row 32 is "%%MIDI". Each table row is traced with
 * SCOPED_TRACE so a failure names the row it came from.
 */
#include "mainwindow/searchrowlayout.h"

#include <gtest/gtest.h>

TEST(SearchRowLayout, CaptionsAreTheLinePrefixesInRowOrder)
{
    const struct
    {
        int row;
        const char *caption;
    } cases[] = {{0, "%"}, {1, "A:"}, {11, "K:"}, {20, "T:"}, {26, "Z:"}, {27, "m:"}, {28, "r:"},
                 {29, "s:"}, {30, "u:"}, {31, "w:"}, {32, "%%MIDI"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(SearchRowLayout::caption(c.row), QLatin1String(c.caption));
    }
}

// Rows step by 285 from a first box top of 1440; for example, row 31 gives 1440 + 31 * 285 =
// 10275. Labels and descriptions sit 30 below their box, and descriptions sit 3000 right of it, so
// row 32's box move from x 300 to 800 carries its description from 3300 to 3800.
TEST(SearchRowLayout, RowsStepByTheBoxHeightAndTheLastStandsFurtherRight)
{
    const struct
    {
        int row;
        QPoint box, label, description;
    } cases[] = {
        {0, {300, 1440}, {60, 1470}, {3300, 1470}},
        {1, {300, 1725}, {60, 1755}, {3300, 1755}},
        {31, {300, 10275}, {60, 10305}, {3300, 10305}},
        {32, {800, 10560}, {60, 10590}, {3800, 10590}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        const SearchRowLayout::Row row = SearchRowLayout::row(c.row);
        EXPECT_EQ(row.box, c.box);
        EXPECT_EQ(row.label, c.label);
        EXPECT_EQ(row.description, c.description);
    }
    EXPECT_EQ(SearchRowLayout::frameHeight(), 11260);
}

TEST(MixerLayout, SeventeenRowsOneSliderHighEach)
{
    // Rows step by 255 from 240, so row 16 starts at 240 + 4080 = 4320, and the panel ends 100
    // below that row's bottom, at 4675.
    EXPECT_EQ(MixerLayout::rowTop(0), 240);
    EXPECT_EQ(MixerLayout::rowTop(1), 495);
    EXPECT_EQ(MixerLayout::rowTop(16), 240 + 16 * 255);
    EXPECT_EQ(MixerLayout::panelHeight(), MixerLayout::rowTop(16) + 255 + 100);
}
