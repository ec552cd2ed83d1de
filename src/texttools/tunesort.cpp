/*
 * Orders tunes by up to two header fields. sortEntryOf reads a tune's header lines until both keys
 * are settled and turns each key's text into a fixed-form member of a SortEntry. sortedTuneKeys
 * sorts those entries and returns their node keys in that order.
 */
#include "texttools/tunesort.h"

#include <algorithm>

namespace {

constexpr qsizetype kFirstKeyLength = 80;
constexpr qsizetype kNumberWidth = 12;

QString captionNumber(const QString &caption)
{
    const qsizetype close = caption.indexOf(u']');
    const QString number = caption.mid(1, close < 0 ? -1 : close - 1);
    // Left-padding with zeros makes numbers compare by value as text: "[12] Title " gives
    // "000000000012". A number longer than twelve characters keeps its last twelve, and a caption
    // without "]" gives everything after its first character.
    return (QString(kNumberWidth, u'0') + number).right(kNumberWidth);
}

bool matchesKey(const QString &line, const QString &key)
{
    // Keys are two characters long, and case is ignored, so "t:Kesh" matches "T:".
    return line.left(2).compare(key, Qt::CaseInsensitive) == 0;
}

// A key is settled once a line has set it, and the empty key at once; an
// "X:" key never is, so every header line is then read.
struct KeyText
{
    QString key;
    QString text;
    bool settled = false;

    bool isField() const { return !key.isEmpty() && key != u"X:"; }

    void read(const QString &line)
    {
        if (isField() && matchesKey(line, key)) {
            text = line.toLower();
            settled = true;
        }
    }
};

KeyText startKey(const QString &key, const QString &caption)
{
    if (key == u"X:")
        return {key, captionNumber(caption), false};
    // The empty key starts settled and with no text, so it never holds up the header loop and it
    // sorts as "---".
    return {key, {}, key.isEmpty()};
}

QString orDashes(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("---") : text;
}

} // namespace

SortEntry sortEntryOf(const SortTune &tune, const QString &firstKey, const QString &secondKey)
{
    KeyText first = startKey(firstKey, tune.caption);
    KeyText second = startKey(secondKey, tune.caption);
    for (const QString &line : tune.headerLines) {
        first.read(line);
        second.read(line);
        if (first.settled && second.settled)
            break;
    }
    // Because every first text is exactly 81 characters, comparing it alone orders tunes as the
    // joined text would. Tunes that are equal on both keys fall back to their node key, so the
    // unstable std::sort still gives a single order.
    return {orDashes(first.text).left(kFirstKeyLength).leftJustified(kFirstKeyLength + 1),
            orDashes(second.text) + QStringLiteral("@>"), tune.nodeKey};
}

QStringList sortedTuneKeys(const QList<SortTune> &tunes, const QString &firstKey, const QString &secondKey)
{
    QList<SortEntry> entries;
    entries.reserve(tunes.size());
    for (const SortTune &tune : tunes)
        entries.append(sortEntryOf(tune, firstKey, secondKey));
    std::sort(entries.begin(), entries.end());
    QStringList keys;
    keys.reserve(entries.size());
    for (const SortEntry &entry : entries)
        keys.append(entry.nodeKey);
    return keys;
}
