#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringBuilder>

#include <charconv>

// base & suffix & number, as node keys are numbered ("_file1_tune3_hdrTune_lg2"),
// made with a single allocation: a file of thousands of tunes makes one per line.
inline QString numberedKey(const QString &base, QLatin1String suffix, qint64 number)
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    return base % suffix % QLatin1String(digits, written.ptr);
}
