#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Library;

// The tune list kept between runs ([TempList] contents) by a stable identity
// of each tune: its file's path, its place among the file's tunes and its
// X: value, with its caption as a check. Tree indexes would name other
// nodes as soon as the tree is built in another order.
struct SavedTune
{
    QString path;
    int position = 0;   // 0-based among the tunes of the file
    QString xValue;
    QString caption;

    bool operator==(const SavedTune &other) const = default;
};

// The identity of a tune of the library; nothing for a key that names no
// tune, or a tune of a file never saved (it cannot come back).
std::optional<SavedTune> savedTuneOf(const Library &library, const QString &tuneKey);

// The identities of the tunes, in order; keys without one are left out.
QList<SavedTune> savedTunesOf(const Library &library, const QStringList &tuneKeys);

// One text for the settings file: entries joined by "|", the fields of an
// entry by ",", each field percent-encoded, so no path or caption can break it.
QString encodeSavedTunes(const QList<SavedTune> &tunes);
QList<SavedTune> decodeSavedTunes(const QString &text);

// The keys of the open tunes that the entries name, in order; an entry whose
// file is not open, or whose place holds another tune (other X: value or
// caption), is skipped.
QStringList tuneKeysOf(const Library &library, const QList<SavedTune> &tunes);
