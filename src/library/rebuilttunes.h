#pragma once

#include <QHash>
#include <QList>
#include <QString>

class Library;

// Where each tune of a file went when the file's tunes were rebuilt: its
// key before → its key after, empty for a tune that is gone.
using TuneKeyChanges = QHash<QString, QString>;

// A tune of a file as a rebuild is matched by.
struct KeyedTune
{
    QString key;
    QString number;    // the X: value
    QString caption;   // "[7] Title "
    QString text;      // the stored form, its X: line first
};

// The tunes of file kFile in file order; none when no such file is open.
QList<KeyedTune> keyedTunesOf(const Library &library, const QString &kFile);

// Pairs the tunes a file held before a rebuild with those it holds after, by
// what identifies a tune, never by place alone: a rebuild may reorder the
// tunes (a sort, a restore of one), renumber them (a restore of a
// renumbering) or change them (a cleaning, a field action, hand edits undone
// by a restore).
// A tune pairs by its text; else by its text below the X: line; else with
// the tune of its title and number where the tunes of that title bear the
// same numbers in the same order on both sides; else by its number alone at
// its own place, or its title alone, where one tune left on either side has
// it and the other part points to no other tune left. A tune left without a
// sure partner is gone rather than paired with what may be another tune.
TuneKeyChanges matchRebuiltTunes(const QList<KeyedTune> &before, const QList<KeyedTune> &after);
