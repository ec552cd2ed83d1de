#include "texttools/renumbering.h"

#include "platform/numbers.h"

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kLowest = std::numeric_limits<qint16>::min();
constexpr qint64 kHighest = std::numeric_limits<qint16>::max();

// The last number of the run as text; a start near the 64-bit limit must
// not wrap round to a negative number.
QString lastNumberText(qint64 start, int tuneCount)
{
    if (start > 0)
        return QString::number(quint64(start) + quint64(tuneCount) - 1);
    return QString::number(start + tuneCount - 1);
}

} // namespace

qint64 reindexStart(const QString &typed)
{
    // From 2^63 on the rounding has no 64-bit result.
    constexpr double kLimit = 9223372036854775808.0;
    const double value = Val(typed);
    if (std::abs(value) >= kLimit)
        return value > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return roundHalfEven(value);
}

Result<QList<int>> reindexNumbers(qint64 start, int tuneCount)
{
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
