#pragma once

#include <QStringView>

// The X: number of a tune added to a file of tuneCount tunes whose text is
// fileText: 1 in an empty file, else the first number from tuneCount + 1
// down to 0 that begins no X: line's number ("X:" at a line start, then
// blanks, then digits: X:12 takes 1 and 12). When all of them are taken, the
// largest number of the file plus one.
qint64 newTuneNumber(QStringView fileText, int tuneCount);
