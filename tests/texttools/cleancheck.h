#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// What abcm2ps and abc2midi make of ABC texts: a rewrite of tunes is judged
// by the tools themselves.

// A complaint of abcm2ps or abc2midi, placed by the tune it is in: tunes
// counted from 1 by their X: lines, 0 for the file header.
struct ToolComplaint
{
    int tune = 0;
    QString text;   // "abcm2ps: Bad tie", "abc2midi: Error: Malformed note"
    bool isError = false;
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
    QList<ToolComplaint> complaints;
    // For each tune abc2midi wrote a MIDI file of (counted as complaints
    // are), its note events track by track.
    QMap<int, QString> played;
};

// The tune (1 for the first X: line) with the file's header before it: a
// tune as the score and the player hand it to the tools.
QByteArray tuneWithHeader(const QByteArray &abcText, int tune);

// An ABC text for the tools. Its notes are read only when asked for: abc2midi
// then writes a MIDI file a tune, else it only checks the text.
struct AbcRun
{
    QByteArray text;
    bool notes = false;
};

// abcm2ps and abc2midi on each ABC text (written as UTF-8, each in a folder of
// its own), a few runs at a time. A run that does not end within a minute
// fails the test.
QList<ToolVerdict> toolVerdicts(const QList<AbcRun> &runs);

// The complaints of `after` that `before` does not have in the same tune,
// each counted as often as it comes.
QList<ToolComplaint> newComplaints(const ToolVerdict &before, const ToolVerdict &after);

// "tune 3: abcm2ps: Bad tie", one a line.
QString complaintLines(const QList<ToolComplaint> &complaints);

// The tunes whose notes abc2midi plays otherwise after than before, or not
// at all. A tune in which abc2midi found something wrong before that it no
// longer finds is not among them: it now reads what it could not.
QList<int> playedOtherwise(const ToolVerdict &before, const ToolVerdict &after);

// The note events of a standard MIDI file, track by track, as text: time,
// "on" or "off", channel, key and velocity. Empty when it is no MIDI file.
QString noteEvents(const QByteArray &midi);
