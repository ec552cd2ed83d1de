/*
 * Pure functions with no state between calls, turning the player's tempo and volume controls into
 * the values shown in the boxes and sent to the transport.
 */
#include "player/playertempo.h"

#include "platform/numbers.h"

#include <QStringList>

namespace {
// The first line of the text that begins with "M:"; empty when none.
QStringView firstMetreLine(QStringView text)
{
    for (QStringView line : text.tokenize(u"\r\n")) {
        if (line.startsWith(u"M:"))
            return line;
    }
    return {};
}
} // namespace

double metreTempoFactor(QStringView editorText)
{
    // Only an "M:" at the very start of a line counts, and a "/8" anywhere in it: "M:6/8" gives
    // 1.5, "M:3/4" gives 1.
    const bool inEighths = firstMetreLine(editorText).contains(u"/8");
    return inEighths && !editorText.contains(u"3/8=") ? 1.5 : 1.0;
}

int shownTempo(double baseTempo, int percent)
{
    // A base of 101 at 50 % makes 50.5, which rounds to the even 50.
    return int(roundHalfEven(baseTempo * percent / 100.0));
}

int volumeHundredths(int sliderValue)
{
    return sliderValue * 42 - 3000;
}

std::optional<int> typedSliderValue(QStringView typed, const TypedLimits &limits)
{
    double value = double(roundHalfEven(Val(typed)));
    if (limits.beatsPerMinuteBase > 0)
        value = value * 100.0 / limits.beatsPerMinuteBase;
    // Typed "180" with a base of 120 gives 150 %. A value under the minimum gives nothing rather
    // than the minimum.
    const qint64 rounded = roundHalfEven(value);
    if (rounded > limits.maximum)
        return limits.maximum;
    if (rounded < limits.minimum)
        return std::nullopt;
    return int(rounded);
}
