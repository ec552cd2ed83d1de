/*
 * Turns setting texts into ints, rounding halves to the even one: 2.5 gives 2 and 3.5 gives 4.
 */
#include "app/numbersettings.h"

#include "platform/numbers.h"

#include <QLocale>

#include <algorithm>
#include <limits>

int wholeNumberSetting(const QString &text, int defaultValue)
{
    bool isNumber = false;
    // The C locale reads '.' as the decimal point, whatever the user's locale is.
    const double value = QLocale::c().toDouble(text.trimmed(), &isNumber);
    // Written so that "nan", which compares false with everything, fails too.
    const bool inRange = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    if (!isNumber || !inRange)
        return defaultValue;
    return int(roundHalfEven(value));
}

int leadingNumberSetting(const QString &text)
{
    const double value = Val(text);
    // Clamping turns a leading number beyond the int range into the nearest int bound.
    return int(std::clamp<qint64>(roundHalfEven(value), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}
