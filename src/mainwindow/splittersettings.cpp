/*
 * Converts splitter positions between the settings file's texts and whole twips.
 */
#include "mainwindow/splittersettings.h"

#include "app/numbersettings.h"
#include "platform/numbers.h"

#include <QtGlobal>

namespace {

int readPosition(const QString &text, int defaultValue, int maximum)
{
    // Clamps to the range 0 to maximum, so a stored 99999 in a 6000-twip window gives 6000.
    return qBound(0, wholeNumberSetting(text, defaultValue), maximum);
}

} // namespace

Splitters readSplitters(const StoredSplitters &stored, const QSize &inner)
{
    // A negative size counts as 0, which pins every position to 0.
    const int width = qMax(0, inner.width());
    const int height = qMax(0, inner.height());
    return {
        readPosition(stored.panelX, width / 3, width),
        readPosition(stored.panelYD, height / 2, height),
        readPosition(stored.panelYG, int(roundHalfEven(height * 0.75)), height),
    };
}

StoredSplitters storedSplitters(const Splitters &splitters, bool minimized)
{
    if (minimized)
        return {};
    return {QString::number(splitters.dragVLeft), QString::number(splitters.dragHDTop),
            QString::number(splitters.dragHGTop)};
}
