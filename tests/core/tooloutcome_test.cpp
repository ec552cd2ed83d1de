/*
 * Checks that firstOutputLines takes at most the asked number of lines from a tool's output bytes.
 * It decodes them as UTF-8 and joins them with LF.
 */
#include "core/tooloutcome.h"

#include <gtest/gtest.h>

namespace {

struct LinesCase
{
    const char *why;
    QByteArray output;
    int lineCount;
    QString expected;
};

// Line ends are dropped from the result, and CR LF comes back as a plain LF between lines.
const LinesCase kLinesCases[] = {
    {"cut after the asked lines", "one\ntwo\nthree\n", 2, "one\ntwo"},
    {"fewer lines than asked", "one\n", 5, "one"},
    {"CR LF line ends", "one\r\ntwo\r\n", 5, "one\ntwo"},
    {"no output", "", 3, ""},
    {"UTF-8 kept", "Caf\xc3\xa9: error\n", 1, "Café: error"},
};

} // namespace

TEST(FirstOutputLines, GivesTheHeadOfAToolsOutput)
{
    for (const LinesCase &c : kLinesCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(firstOutputLines(c.output, c.lineCount), c.expected);
    }
}
