#pragma once

#include <QStringView>

#include <vector>

// The X: number of a tune added to a file of tuneCount tunes: 1 in an empty
// file, else the first number from tuneCount + 1 down to 0 that begins no
// X: line's number ("X:" at a line start, then spaces, then digits: X:12
// takes 1 and 12). When all of them are taken, the largest number of the
// file plus one. The file's lines are given one by one.
class TuneNumberScan
{
public:
    explicit TuneNumberScan(int tuneCount);

    // One line of the file; only an "X:" line takes numbers.
    void addLine(QStringView line);
    // The value of an X: line, the text after "X:".
    void addReferenceValue(QStringView value);
    qint64 number() const;

private:
    void takePrefixes(QStringView digits);

    int m_tuneCount;
    std::vector<bool> m_taken;   // by candidate, 0 to tuneCount + 1
    qint64 m_largest = 0;
};

// The same for a whole file text, lines ended by CR LF, LF or CR.
qint64 newTuneNumber(QStringView fileText, int tuneCount);
