/*
 * Checks the two steps of renumbering tunes. reindexStart reads the typed start into 64 bits.
 * reindexNumbers turns a start and a tune count into consecutive numbers, or refuses with the
 * range they would take. The numbers themselves must fit in 16 signed bits.
 */
#include "texttools/renumbering.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

TEST(Renumbering, TheStartIsTheLeadingNumberRoundedHalfToEven)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Other fractions
    // go to the nearest, so -0.7 gives -1. Text with no leading number gives 0, and a number past
    // 64 bits is clamped to the limit of its sign.
    const std::pair<QString, qint64> cases[] = {
        {u"1"_s, 1}, {u"0"_s, 0}, {u"abc"_s, 0}, {u"2.5"_s, 2}, {u"3.5"_s, 4}, {u" -2x"_s, -2},
        {u"99999999999999999999"_s, std::numeric_limits<qint64>::max()},
        {u"-99999999999999999999"_s, std::numeric_limits<qint64>::min()},
        {u"-2.5"_s, -2}, {u"-3.5"_s, -4}, {u"-0.7"_s, -1}, {u".5"_s, 0}, {u"2.5000001"_s, 3}, {u"1e3"_s, 1000},
        // 19 digits hold more than a double does: each is kept as typed.
        {u"9223372036854775000"_s, 9223372036854775000}, {u"1234567890123456789"_s, 1234567890123456789},
        {u"-9223372036854775807"_s, -9223372036854775807}, {u"9223372036854775807"_s, std::numeric_limits<qint64>::max()},
        {u"-9223372036854775808"_s, std::numeric_limits<qint64>::min()},
        {u"9007199254740993.5"_s, 9007199254740994}, {u"9223372036854775807.5"_s, std::numeric_limits<qint64>::max()},
    };
    for (const auto &[typed, start] : cases) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(reindexStart(typed), start);
    }
}

TEST(Renumbering, NumbersFollowEachOtherWithinSixteenBits)
{
    EXPECT_EQ(*reindexNumbers(1, 3), (QList<int>{1, 2, 3}));
    EXPECT_EQ(*reindexNumbers(-2, 3), (QList<int>{-2, -1, 0}));
    // The last number is start + count - 1: 32766 + 2 - 1 = 32767, the largest that fits.
    EXPECT_EQ(*reindexNumbers(32766, 2), (QList<int>{32766, 32767}));
    EXPECT_FALSE(reindexNumbers(32767, 2)) << "32768 is past the last number";
    // -40000 is below -32768, so even one tune is refused.
    EXPECT_FALSE(reindexNumbers(-40000, 1));
    EXPECT_TRUE(reindexNumbers(5, 0)->isEmpty());
}

TEST(Renumbering, AStartNearTheSixtyFourBitLimitIsRefusedWithItsTrueRange)
{
    // Far above 32767, so every count below is refused.
    const qint64 start = reindexStart(u"9223372036854775000"_s);
    for (const int tuneCount : {1, 1024, 1025, 5000}) {
        SCOPED_TRACE(tuneCount);
        const Result<QList<int>> numbers = reindexNumbers(start, tuneCount);
        ASSERT_FALSE(numbers);
        EXPECT_FALSE(numbers.error().contains(u'-')) << numbers.error().toStdString();
    }
    // The refused range ends at 9223372036854775000 + 1025 - 1 = 9223372036854776024. That is past
    // the 64-bit limit, yet it is written in full rather than wrapped to a negative number, which
    // the check on '-' above guards.
    EXPECT_EQ(reindexNumbers(start, 1025).error(), u"9223372036854775000 to 9223372036854776024"_s)
        << "the numbers the user typed";
    EXPECT_FALSE(reindexNumbers(reindexStart(u"99999999999999999999"_s), 2000));
    // -32768 + 65537 - 1 = 32768, one past the last number.
    EXPECT_FALSE(reindexNumbers(-32768, 65537));
    EXPECT_EQ(reindexNumbers(std::numeric_limits<qint64>::min(), 1).error(),
              u"-9223372036854775808 to -9223372036854775808"_s);
}

TEST(Renumbering, NoTuneTakesNoNumberWhateverTheStart)
{
    // A count of 0 gives an empty list before any range check, even at either 64-bit limit.
    for (const qint64 start : {qint64(1), qint64(40000), std::numeric_limits<qint64>::min(),
                               std::numeric_limits<qint64>::max()}) {
        SCOPED_TRACE(start);
        const Result<QList<int>> numbers = reindexNumbers(start, 0);
        ASSERT_TRUE(numbers) << numbers.error().toStdString();
        EXPECT_TRUE(numbers->isEmpty());
    }
}
