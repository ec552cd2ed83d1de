/*
 * Number rules for the options window's boxes, built on Val and roundHalfEven.
 */
#include "options/optionrules.h"

#include "options/optionflags.h"
#include "platform/numbers.h"

#include <algorithm>
#include <limits>

namespace {

QString atLeastOne(const QString &text, const QString &replacement)
{
    // A text whose value is at least 1 is kept as typed; any other text is replaced whole.
    return Val(text) < 1 ? replacement : text;
}

} // namespace

bool isFlagTicked(const QString &stored)
{
    // Example: "0.5" rounds to 0 and leaves the box clear; "1.5" rounds to 2 and ticks it.
    return roundHalfEven(Val(stored)) != 0;
}

QString repeatCountText(const QString &text)
{
    return atLeastOne(text, QStringLiteral("1"));
}

QString trashMaxText(const QString &text)
{
    return atLeastOne(text, QStringLiteral("50"));
}

int storedWholeNumber(const QString &text, int minimum)
{
    // Clamped before rounding, so that a huge or infinite number cannot overflow.
    const double value = std::clamp(Val(text), double(minimum), double(std::numeric_limits<qint16>::max()));
    // Example: "2.5" with minimum 1 stays 2.5 and rounds to 2; "99999" is clamped to 32767.
    return int(roundHalfEven(value));
}
