#pragma once

#include <QStringView>
#include <QtGlobal>

// The number of the text's beginning, read as Basic's Val reads it: blanks
// skipped, then an optional sign, digits with at most one '.', and an optional
// exponent; reading stops at the first other character. No number gives 0:
// "12abc" -> 12, "abc" -> 0. The decimal point is always '.'.
double Val(QStringView text);
// The part of the text that Val reads as a number, without the blanks
// before it ("-2.5e3" of " -2.5e3x"); empty when Val reads none.
QStringView leadingNumber(QStringView text);

// The nearest whole number, halves to the even one: 2.5 -> 2, 3.5 -> 4.
qint64 roundHalfEven(double value);

// Stored geometry is in twips (1/1440 inch).
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
