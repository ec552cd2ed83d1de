/*
 * Tests the blank helpers: trimSpaces strips spaces alone, while withoutLeadingBlanks and
 * withoutOuterBlanks treat both spaces and tabs as blanks.
 */
#include "app/trimspaces.h"

#include <gtest/gtest.h>

TEST(TrimSpaces, TrimmingKeepsTabs)
{
    EXPECT_EQ(trimSpaces(QString("  \tabc\t  ")), "\tabc\t");
    EXPECT_EQ(trimSpaces(QString("   ")), "");
}

TEST(TrimSpaces, BlanksAreSpacesAndTabs)
{
    struct BlankCase
    {
        const char *text;
        const char *withoutLeading;
        const char *withoutOuter;
    };
    const BlankCase cases[] = {
        {" \t L:1/8 \t", "L:1/8 \t", "L:1/8"},
        {"L: 1/8", "L: 1/8", "L: 1/8"},
        {" \t ", "", ""},
        {"", "", ""},
    };
    for (const BlankCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(withoutLeadingBlanks(QString(c.text)), QString(c.withoutLeading));
        EXPECT_EQ(withoutOuterBlanks(QString(c.text)), QString(c.withoutOuter));
        // firstWordOf on the left-trimmed text must equal the fully trimmed text cut at its first
        // space, so "L: 1/8" gives "L:".
        EXPECT_EQ(firstWordOf(withoutLeadingBlanks(QString(c.text))), QString(c.withoutOuter).section(u' ', 0, 0));
    }
}
