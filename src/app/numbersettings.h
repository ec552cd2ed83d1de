#pragma once

#include <QString>

// A setting that must be a number as a whole (blanks around it allowed),
// rounded halves to the even one; the default when empty or not a number.
int wholeNumberSetting(const QString &text, int defaultValue);

// The leading number of a setting ("2.5x" -> 2, "abc" -> 0), rounded halves
// to the even one.
int leadingNumberSetting(const QString &text);
