/*
 * newTuneNumber picks the X: number for a new tune from the file text and its tune count. As these
 * cases show, candidates run down from the tune count plus one to 0, and the first one that is the
 * leading digits of no line-start "X:" reference is taken. When all are taken, the largest
 * reference plus one is used.
 */
#include "library/newtunenumber.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct NumberCase
{
    const char *why;
    QStringList lines;
    int tuneCount;
    qint64 number;
};

// Example: "21 takes 2 and 12 takes 1" has count 2, so the candidates are 3, 2, 1 and 0. The
// references 3, 21 and 12 begin with the first three, leaving 0. In the 32-bit row, 30000000000
// begins with 3 and 0..2 are taken, so the result is that number plus one.
const NumberCase kNumberCases[] = {
    {"empty file", {"%abc"}, 0, 1},
    {"1, 2, 3 take nothing above", {"X:1", "X:2", "X:3"}, 3, 4},
    {"3 and 12: 3 taken, 2 free", {"X:3", "X:12"}, 2, 2},
    {"30 and 20 begin with 3 and 2", {"X:30", "X:20"}, 2, 1},
    {"21 takes 2 and 12 takes 1: down to 0", {"X:3", "X:21", "X:12"}, 2, 0},
    {"spaces after X: count, a tab does not", {"X:  4", "X: 3", "X:\t2"}, 3, 2},
    {"X: not at a line start", {"X:1", "T:see X:2", "% X:3"}, 2, 3},
    {"lower-case x is no reference", {"X:1", "x:2"}, 1, 2},
    {"all of 3..0 taken: largest plus one", {"X:1", "X:2", "X:0", "X:31"}, 2, 32},
    {"largest beyond 32 bits", {"X:0", "X:1", "X:2", "X:30000000000"}, 2, 30000000001},
    {"X: without a number takes nothing", {"X:", "X: T"}, 2, 3},
};

} // namespace

TEST(NewTuneNumber, FirstCandidateThatBeginsNoReference)
{
    for (const NumberCase &c : kNumberCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(newTuneNumber(c.lines.join("\r\n"), c.tuneCount), c.number);
    }
}

// A lone LF and a lone CR also start a line. With count 2, the candidates 3, 2 and 1 are all
// taken, so the result is 0.
TEST(NewTuneNumber, LineStartsAfterAnyLineEnd)
{
    EXPECT_EQ(newTuneNumber(u"X:1\nX:2\rX:3", 2), 0);
}
