/*
 * Checks splitToolOptions. Blanks outside double quotes separate arguments, quotes are removed and
 * keep the blanks inside them, and shell syntax such as $(), backquotes and ';' stays plain text
 * in the arguments.
 */
#include "app/toolcommand.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase
{
    const char *why;
    QString optionText;
    QStringList arguments;
};

// Only blanks give an empty list, and blanks around the options give no empty arguments.
const SplitCase kSplitCases[] = {
    {"default abcm2ps options with the blanks kept around them", " -s0.65 -O ", {"-s0.65", "-O"}},
    {"nothing typed", "  ", {}},
    {"quotes group a path with blanks", "-F \"/home/me/my fonts.fmt\" -T1",
     {"-F", "/home/me/my fonts.fmt", "-T1"}},
    {"shell syntax stays text", "-o $(rm x) `id` ;ls", {"-o", "$(rm", "x)", "`id`", ";ls"}},
};

} // namespace

TEST(SplitToolOptions, SplitsAtBlanksOutsideQuotesAndExpandsNothing)
{
    for (const SplitCase &c : kSplitCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(splitToolOptions(c.optionText), c.arguments);
    }
}
