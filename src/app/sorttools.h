#pragma once

#include <QStringList>

// Sorts arr[lo..hi] in place, ascending by character codes (capitals before
// small letters, a text before the longer ones it begins). hi = 0 means the
// last index, which is then written back to hi. Not stable. Returns arr.
QStringList &QuickSortStrings(QStringList &arr, qsizetype lo, qsizetype &hi);
