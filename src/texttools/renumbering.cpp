#include "texttools/renumbering.h"

#include "platform/numbers.h"

#include <limits>

qint64 reindexStart(const QString &typed)
{
    return roundHalfEven(Val(typed));
}

Result<QList<int>> reindexNumbers(qint64 start, int tuneCount)
{
    const qint64 last = start + tuneCount - 1;
    if (start < std::numeric_limits<qint16>::min() || last > std::numeric_limits<qint16>::max())
        return Failure{QStringLiteral("%1 to %2").arg(start).arg(last)};
    QList<int> numbers;
    numbers.reserve(tuneCount);
    for (int i = 0; i < tuneCount; ++i)
        numbers.append(int(start + i));
    return numbers;
}
