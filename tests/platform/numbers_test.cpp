/*
 * Checks the number helpers against case tables. Val and leadingNumber must agree on how much
 * leading text forms a number. roundHalfEven must send exact halves to the even neighbour. Twips
 * and pixels must convert both ways. Each loop sets a SCOPED_TRACE so that a failure names its
 * input.
 */
#include "platform/numbers.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

struct ValCase
{
    const char16_t *text;
    double value;
    const char16_t *number;   // the text Val reads
};

// Reading stops at the first character that cannot extend the number. In "2e+" the exponent has no
// digits, so only "2" is read and the value is 2. A lone sign or dot reads as empty text with
// value 0.
const ValCase kValCases[] = {
    {u"12abc", 12, u"12"},
    {u"abc", 0, u""},
    {u"", 0, u""},
    {u"  \t-12.5 bars", -12.5, u"-12.5"},
    {u"+3", 3, u"+3"},
    {u".5", 0.5, u".5"},
    {u"-.5", -0.5, u"-.5"},
    {u"7.", 7, u"7."},
    {u"1.2.3", 1.2, u"1.2"},
    {u"1,5", 1, u"1"},
    {u"-", 0, u""},
    {u".", 0, u""},
    {u"2e3x", 2000, u"2e3"},
    {u"2E-2", 0.02, u"2E-2"},
    {u"2e", 2, u"2"},
    {u"2e+", 2, u"2"},
    {u"9999|12", 9999, u"9999"},
};

struct RoundCase
{
    double value;
    qint64 rounded;
};

const RoundCase kRoundCases[] = {
    {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
    {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {12.0, 12},
};

} // namespace

TEST(Numbers, ValReadsTheLeadingNumber)
{
    for (const ValCase &c : kValCases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_DOUBLE_EQ(Val(c.text), c.value);
        EXPECT_EQ(leadingNumber(c.text).toString(), QString::fromUtf16(c.number));
    }
}

TEST(Numbers, HalvesRoundToEven)
{
    for (const RoundCase &c : kRoundCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfEven(c.value), c.rounded);
    }
}

TEST(Numbers, FifteenTwipsMakeAPixel)
{
    EXPECT_EQ(twipsToPixels(1440), 96);
    EXPECT_EQ(twipsToPixels(22), 1);
    EXPECT_EQ(twipsToPixels(23), 2);
    EXPECT_EQ(pixelsToTwips(96), 1440);
    EXPECT_EQ(twipsToPixels(pixelsToTwips(-37)), -37);
}
