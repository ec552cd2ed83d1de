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
    QString text;      // the stored form
};

// The tunes of file kFile in file order; none when no such file is open.
QList<KeyedTune> keyedTunesOf(const Library &library, const QString &kFile);

// Pairs the tunes a file held before a rebuild with those it holds after, by
// what identifies a tune, never by place: a rebuild may reorder the tunes (a
// sort, a restore) as well as change them. A tune whose text came back
// unchanged keeps to that text; the others pair by X: number and title (a
// cleaning, a hand edit), tunes alike in both in order where as many are
// left on either side; then by the number alone, or the title alone, where
// one tune left on either side has it (a field action that replaced the
// titles). A tune left without a sure partner is gone.
TuneKeyChanges matchRebuiltTunes(const QList<KeyedTune> &before, const QList<KeyedTune> &after);
