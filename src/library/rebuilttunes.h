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
    QString caption;   // "[7] Title "
    QString text;      // the stored form
};

// The tunes of file kFile in file order; none when no such file is open.
QList<KeyedTune> keyedTunesOf(const Library &library, const QString &kFile);

// Pairs the tunes a file held before a rebuild with those it holds after.
// A tune whose text came back unchanged (a sort, a restore) keeps to that
// text, in order; the others pair by place when as many are left on either
// side (a cleaning changes tunes where they stand), else by caption. A tune
// left without a partner is gone.
TuneKeyChanges matchRebuiltTunes(const QList<KeyedTune> &before, const QList<KeyedTune> &after);
