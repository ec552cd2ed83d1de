/*
 * An in-place Hoare-style quicksort of a QStringList range; QString's < compares UTF-16 code
 * units, which gives the order the header describes.
 */
#include "app/sorttools.h"

#include <utility>

namespace {

void quickSort(QStringList &arr, qsizetype lo, qsizetype hi)
{
    // With the pivot taken from the middle, an already sorted range splits evenly instead of
    // recursing one element at a time.
    const QString pivot = arr.at(lo + (hi - lo) / 2);
    qsizetype i = lo;
    qsizetype j = hi;
    do {
        while (arr.at(i) < pivot)
            ++i;
        while (arr.at(j) > pivot)
            --j;
        if (i > j)
            break;
        arr.swapItemsAt(i, j);
        ++i;
        --j;
    } while (i <= j);
    if (lo < j)
        quickSort(arr, lo, j);
    if (i < hi)
        quickSort(arr, i, hi);
}

} // namespace

QStringList &QuickSortStrings(QStringList &arr, qsizetype lo, qsizetype &hi)
{
    // An empty list makes hi -1 and a one-element list makes it 0, so lo < hi fails and nothing is
    // sorted.
    if (hi == 0)
        hi = arr.size() - 1;
    if (lo < hi)
        quickSort(arr, lo, hi);
    return arr;
}
