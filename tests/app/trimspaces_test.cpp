#include "app/trimspaces.h"

#include <gtest/gtest.h>

TEST(TrimSpaces, TrimmingKeepsTabs)
{
    EXPECT_EQ(trimSpaces(QString("  \tabc\t  ")), "\tabc\t");
    EXPECT_EQ(trimSpaces(QString("   ")), "");
}
