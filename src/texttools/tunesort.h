#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What sorting reads of one tune of the file.
struct SortTune
{
    QString nodeKey;           // "_file1_tune3"
    QString caption;           // "[12] Title "
    QStringList headerLines;   // the header group's lines, in order
};

// The sort entry of a tune: compared member by member, code unit by code
// unit, which is the order of the single text "first, second, @>, key".
struct SortEntry
{
    QString first;    // the first key's text cut to 80 characters and padded to 81
    QString second;   // the second key's text followed by "@>"
    QString nodeKey;

    friend bool operator<(const SortEntry &a, const SortEntry &b)
    {
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second != b.second)
            return a.second < b.second;
        return a.nodeKey < b.nodeKey;
    }
};

// The entry of a tune for two sort keys ("T:", "X:"…; an empty second key
// for none). "X:" gives the caption's number padded with zeros to twelve
// characters; a field key gives the matching header line lower-cased, tag
// included; a key not found gives "---".
SortEntry sortEntryOf(const SortTune &tune, const QString &firstKey, const QString &secondKey);

// The tunes' node keys in sorted order.
QStringList sortedTuneKeys(const QList<SortTune> &tunes, const QString &firstKey, const QString &secondKey);
