#include "platform/numbers.h"

#include <cmath>

namespace {

// Twips were measured on 96 dpi screens, which is also the resolution of Qt's
// device-independent pixels: 1440 / 96 = 15 twips a pixel.
constexpr int kTwipsPerPixel = 15;

bool isDigitAt(QStringView text, qsizetype index)
{
    return index < text.size() && text[index].isDigit() && text[index].unicode() < 0x80;
}

qsizetype skipDigits(QStringView text, qsizetype index)
{
    while (isDigitAt(text, index))
        ++index;
    return index;
}

bool isSignAt(QStringView text, qsizetype index)
{
    return index < text.size() && (text[index] == u'+' || text[index] == u'-');
}

// The end of an exponent starting at index, or index when there is none.
qsizetype exponentEnd(QStringView text, qsizetype index)
{
    if (index >= text.size() || (text[index] != u'e' && text[index] != u'E'))
        return index;
    const qsizetype digits = isSignAt(text, index + 1) ? index + 2 : index + 1;
    return isDigitAt(text, digits) ? skipDigits(text, digits) : index;
}

} // namespace

QStringView leadingNumber(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && QStringView(u" \t\r\n").contains(text[start]))
        ++start;
    const qsizetype mantissa = isSignAt(text, start) ? start + 1 : start;
    qsizetype end = skipDigits(text, mantissa);
    bool hasDigits = end > mantissa;
    if (end < text.size() && text[end] == u'.') {
        const qsizetype fraction = end + 1;
        end = skipDigits(text, fraction);
        hasDigits = hasDigits || end > fraction;
    }
    if (!hasDigits)
        return {};
    return text.sliced(start, exponentEnd(text, end) - start);
}

double Val(QStringView text)
{
    const QStringView number = leadingNumber(text);
    return number.isEmpty() ? 0 : number.toDouble();
}

qint64 roundHalfEven(double value)
{
    // The default rounding mode rounds halves to even.
    return std::llrint(value);
}

int twipsToPixels(int twips)
{
    return int(roundHalfEven(double(twips) / kTwipsPerPixel));
}

int pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}
