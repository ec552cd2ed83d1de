/*
 * Checks QuickSortStrings, which sorts a QStringList in place between lo and hi and returns that
 * same list. The table shows that lo 0 with hi 0 sorts the whole list and leaves hi at the last
 * index, for example 4 for five texts and -1 for none. Other ranges leave the texts outside them
 * untouched. Texts are ordered by character code, not by language rules.
 */
#include "app/sorttools.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct SortCase
{
    const char *why;
    QStringList texts;
    qsizetype lo;
    qsizetype hi;
    QStringList sorted;
    qsizetype hiAfter;
};

const SortCase kSortCases[] = {
    {"capitals first, prefixes before longer texts", {"b", "B", "a", "A", "ab"}, 0, 0,
     {"A", "B", "a", "ab", "b"}, 4},
    {"one element", {"x"}, 0, 0, {"x"}, 0},
    {"empty array", {}, 0, 0, {}, -1},
    {"only the given range", {"d", "c", "b", "a"}, 1, 2, {"d", "b", "c", "a"}, 2},
    {"equal texts", {"b", "a", "b", "a", "b"}, 0, 0, {"a", "a", "b", "b", "b"}, 4},
    {"by character code, not by language", {"é", "z", "Z", "e", ""}, 0, 0, {"", "Z", "e", "z", "é"}, 4},
};

TEST(QuickSortStrings, SortsTheRangeByCharacterCodes)
{
    for (const SortCase &c : kSortCases) {
        SCOPED_TRACE(c.why);
        QStringList texts = c.texts;
        qsizetype hi = c.hi;
        // hi is a copy because the call may change it, and the new value is checked against
        // hiAfter.
        const QStringList &result = QuickSortStrings(texts, c.lo, hi);
        // The returned reference must be the list that was passed in, not a sorted copy.
        EXPECT_EQ(&result, &texts);
        EXPECT_EQ(texts, c.sorted);
        EXPECT_EQ(hi, c.hiAfter);
    }
}

TEST(QuickSortStrings, AgreesWithTheStandardSortOnManyKeys)
{
    QRandomGenerator random(42);
    QStringList keys;
    for (int i = 0; i < 5000; ++i)
        keys.append(QString::number(random.bounded(2000), 36) + QChar(u'A' + random.bounded(60)));
    QStringList expected = keys;
    std::sort(expected.begin(), expected.end());
    qsizetype hi = 0;
    QuickSortStrings(keys, 0, hi);
    EXPECT_EQ(keys, expected);
}

} // namespace
