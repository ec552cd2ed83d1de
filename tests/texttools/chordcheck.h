#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// An error that abcm2ps or abc2midi reports on an ABC file, placed by the
// tune it is in: tunes counted from 1 by their "X:" lines (0 for the file
// header, -1 when the tool names no line of the file).
struct ToolError
{
    QString tool;      // "abcm2ps" or "abc2midi"
    int tune = 0;
    int line = 0;
    QString message;   // without the tool's place prefix

    QString text() const;   // "abc2midi, tune 3, line 12: Malformed note"
    friend bool operator==(const ToolError &, const ToolError &) = default;
};

// What the tools say of one ABC file.
struct ToolReport
{
    QList<ToolError> errors;
    QList<int> tunesWithUnevenBars;   // abc2midi warned that a bar does not fit the meter
};

// The errors (not the warnings, nor abcm2ps's "Line too much shrunk", which
// is a matter of layout) of each ABC file (UTF-8, CR LF or LF line
// ends) under both tools, a few runs at once. abc2midi writes its MIDI files
// into folders of their own below workFolder and they are removed again. A
// run that does not end within a minute fails the calling test.
QList<ToolReport> toolReports(const QStringList &abcFiles, const QString &workFolder);

// The errors of `after` that `before` does not have, each counted as often
// as it comes; a rewrite that keeps the number of lines keeps their places.
// abc2midi says some errors once for each track of a tune: accompaniment
// chords add a track, so these count only when the tune did not have them.
// Its "Sustained notes beyond end of track" is not new in a tune whose bars
// did not fit the meter: accompaniment of such bars runs past the melody.
QStringList addedErrors(const ToolReport &before, const ToolReport &after);

// The distinct errors of the tool.
qsizetype errorCount(const ToolReport &report, const QString &tool);
