#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// What abcm2ps and abc2midi make of ABC texts: a rewrite of tunes is judged
// by the tools themselves.

// A message of abcm2ps or abc2midi, placed by the tune it is in: tunes
// counted from 1 by their X: lines, 0 for the file header, -1 where the tool
// names no line of the text.
struct ToolMessage
{
    QString tool;   // "abcm2ps" or "abc2midi"
    bool isError = false;
    int tune = 0;
    int line = 0;   // from 1; 0 where the tool names none
    QString text;   // without the tool's place prefix

    friend bool operator==(const ToolMessage &, const ToolMessage &) = default;
};

struct ToolVerdict
{
    // Errors and warnings, but abcm2ps's on the layout of lines ("Line
    // underfull", "Line too much shrunk"), which any change of a line's
    // length may bring, and abc2midi's doubt whether a line is a field,
    // which it reads as music all the same. abc2midi's are told without the
    // numbers that change with what is around the fault: the track ("Track 1
    // Bar 9" is the melody of a tune with chords, "Track 0 Bar 9" without)
    // and the lengths of a wrong bar or voice.
    QList<ToolMessage> messages;
    // For each tune abc2midi wrote a MIDI file of (counted as messages
    // are), its note events track by track.
    QMap<int, QString> played;
};

// An ABC text for the tools. With `play`, abc2midi writes a MIDI file a tune,
// telling what goes wrong in that too, and the notes are read; else it only
// checks the text.
struct AbcRun
{
    QByteArray text;
    bool play = false;
};

// abcm2ps and abc2midi on each ABC text (written as UTF-8, CR LF or LF line
// ends, each in a folder of its own), a few runs at a time. A run that does
// not end within a minute fails the calling test.
QList<ToolVerdict> toolVerdicts(const QList<AbcRun> &runs);

// Where a message must stand again to be the same: in the same tune, or on
// the same line of it (for rewrites that keep the number of lines).
enum class MessagePlace { Tune, Line };

// The messages of `after` that `before` does not have at the same place,
// each counted as often as it comes.
QList<ToolMessage> newMessages(const QList<ToolMessage> &before, const QList<ToolMessage> &after,
                               MessagePlace place);

// The errors of `after`, a tune with chords added, that `before` does not
// have on the same line. abc2midi says some errors once for each track of a
// tune: the chords add a track, so these count only when the tune did not
// have them. Its "Sustained notes beyond end of track" is not new in a tune
// whose bars did not fit the meter: accompaniment of such bars runs past the
// melody.
QList<ToolMessage> errorsAddedByChords(const ToolVerdict &before, const ToolVerdict &after);

// The distinct errors of the tool.
qsizetype errorCount(const ToolVerdict &verdict, const QString &tool);

// "tune 3, line 12: abc2midi error: Malformed note", one a line.
QString messageLines(const QList<ToolMessage> &messages);

// The tunes whose notes abc2midi plays otherwise after than before, or not
// at all. A tune in which abc2midi found something wrong before that it no
// longer finds is not among them: it now reads what it could not.
QList<int> playedOtherwise(const ToolVerdict &before, const ToolVerdict &after);

// The tune (1 for the first X: line) with the file's header before it: a
// tune as the score and the player hand it to the tools.
QByteArray tuneWithHeader(const QByteArray &abcText, int tune);
