/*
 * Pins down two ways of turning setting text into an int. wholeNumberSetting needs the whole text
 * to be a number and otherwise returns the given default. leadingNumberSetting reads the number at
 * the front and gives 0 when there is none.
 */
#include "app/numbersettings.h"

#include <gtest/gtest.h>

TEST(NumberSettings, WholeNumberSettingsFallBackWhenNotANumber)
{
    const struct
    {
        const char *why;
        QString text;
        int expected;
    } cases[] = {
        {"plain", "120", 120},
        {"blanks around", " 80 ", 80},
        {"negative", "-360", -360},
        {"half rounds to even", "2.5", 2},
        {"other half rounds to even", "3.5", 4},
        {"empty takes the default", "", 7},
        {"letters take the default", "fast", 7},
        {"trailing letters take the default", "12abc", 7},
        {"too large takes the default", "1e20", 7},
        {"infinity takes the default", "inf", 7},
        {"not-a-number takes the default", "nan", 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. "1e20" is out of int
        // range and falls back to 7, as do "inf" and "nan".
        EXPECT_EQ(wholeNumberSetting(c.text, 7), c.expected);
    }
}

TEST(NumberSettings, LeadingNumberSettingsReadTheNumberInFront)
{
    const struct
    {
        const char *why;
        QString text;
        int expected;
    } cases[] = {
        {"plain", "40", 40},
        {"fraction, half to even", "2.5", 2},
        {"trailing text ignored", "12abc", 12},
        {"letters give 0", "abc", 0},
        {"empty gives 0", "", 0},
        {"minus one", "-1", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // "12abc" gives 12 here, while wholeNumberSetting gives the default for the same text.
        EXPECT_EQ(leadingNumberSetting(c.text), c.expected);
    }
}
