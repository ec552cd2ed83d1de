#include "texttools/renumbering.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 kLowest = std::numeric_limits<qint16>::min();
constexpr qint64 kHighest = std::numeric_limits<qint16>::max();
constexpr qint64 kLowest64 = std::numeric_limits<qint64>::min();
constexpr qint64 kHighest64 = std::numeric_limits<qint64>::max();

// The last number of the run as text, for one tune or more; a start near
// the 64-bit limit must not wrap round to a negative number.
QString lastNumberText(qint64 start, int tuneCount)
{
    if (start > 0)
        return QString::number(quint64(start) + quint64(tuneCount) - 1);
    return QString::number(start + tuneCount - 1);
}

// A number with an exponent, read as Val reads it: from 2^63 on the
// rounding has no 64-bit result.
qint64 roundedThroughDouble(QStringView number)
{
    constexpr double kLimit = 9223372036854775808.0;
    const double value = Val(number);
    if (std::abs(value) >= kLimit)
        return value > 0 ? kHighest64 : kLowest64;
    return roundHalfEven(value);
}

// -1, 0 or 1 as the digits after the point make less than, just or more
// than a half.
int comparedWithHalf(QStringView fraction)
{
    if (fraction.isEmpty() || fraction.front() < u'5')
        return -1;
    if (fraction.front() > u'5')
        return 1;
    const bool more = std::any_of(fraction.begin() + 1, fraction.end(), [](QChar digit) { return digit != u'0'; });
    return more ? 1 : 0;
}

// The digits before the point with their sign; past the 64-bit range the
// nearest limit.
qint64 wholePart(QStringView whole, bool negative)
{
    if (whole.isEmpty() || whole == u"-" || whole == u"+")
        return 0;
    bool exact = false;
    const qint64 value = whole.toLongLong(&exact);
    if (exact)
        return value;
    return negative ? kLowest64 : kHighest64;
}

} // namespace

qint64 reindexStart(const QString &typed)
{
    const QStringView number = leadingNumber(typed);
    if (number.contains(u'e', Qt::CaseInsensitive))
        return roundedThroughDouble(number);
    const qsizetype point = number.indexOf(u'.');
    const bool negative = number.startsWith(u'-');
    qint64 start = wholePart(number.left(point), negative);
    const int half = comparedWithHalf(point < 0 ? QStringView() : number.mid(point + 1));
    const bool roundsAway = half > 0 || (half == 0 && start % 2 != 0);
    qint64 away = 0;
    // At a 64-bit limit the start stays there.
    if (roundsAway && !qAddOverflow(start, qint64(negative ? -1 : 1), &away))
        return away;
    return start;
}

Result<QList<int>> reindexNumbers(qint64 start, int tuneCount)
{
    // No tune takes a number, so none can be out of range.
    if (tuneCount <= 0)
        return QList<int>();
    // The count is compared with the room left after the start, so that no
    // sum can overflow.
    if (start < kLowest || start > kHighest || tuneCount > kHighest - start + 1)
        return Failure{QStringLiteral("%1 to %2").arg(start).arg(lastNumberText(start, tuneCount))};
    QList<int> numbers;
    numbers.reserve(tuneCount);
    for (int i = 0; i < tuneCount; ++i)
        numbers.append(int(start + i));
    return numbers;
}
