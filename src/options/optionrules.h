#pragma once

#include <QString>

// The checks the options window makes while the user types, and the
// numbers Apply stores.

inline constexpr int kProgrammableKeyLength = 255;

// The repeat count box: a text whose leading number is below 1 becomes "1".
QString repeatCountText(const QString &text);
// The trash size box: a text whose leading number is below 1 becomes "50".
QString trashMaxText(const QString &text);
// The leading number of a box, halves to the even neighbour, kept between
// minimum and the largest 16-bit number that the setting can hold.
int storedWholeNumber(const QString &text, int minimum);
