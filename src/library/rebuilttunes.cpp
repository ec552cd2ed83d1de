#include "library/rebuilttunes.h"

#include "library/filenodes.h"
#include "library/library.h"

#include <algorithm>

namespace {

constexpr qsizetype kUnmatched = -1;

// For each tune before, the index of the tune after that has its text.
QList<qsizetype> matchByText(const QList<KeyedTune> &before, const QList<KeyedTune> &after)
{
    QHash<QString, QList<qsizetype>> unusedByText;
    for (qsizetype i = after.size() - 1; i >= 0; --i)
        unusedByText[after[i].text].append(i);
    QList<qsizetype> partner(before.size(), kUnmatched);
    for (qsizetype i = 0; i < before.size(); ++i) {
        auto same = unusedByText.find(before[i].text);
        if (same != unusedByText.end() && !same->isEmpty())
            partner[i] = same->takeLast();
    }
    return partner;
}

QList<qsizetype> beforeLeft(const QList<qsizetype> &partner)
{
    QList<qsizetype> left;
    for (qsizetype i = 0; i < partner.size(); ++i) {
        if (partner[i] == kUnmatched)
            left.append(i);
    }
    return left;
}

QList<qsizetype> afterLeft(const QList<qsizetype> &partner, qsizetype afterCount)
{
    QList<bool> taken(afterCount, false);
    for (qsizetype j : partner) {
        if (j != kUnmatched)
            taken[j] = true;
    }
    QList<qsizetype> left;
    for (qsizetype j = 0; j < afterCount; ++j) {
        if (!taken[j])
            left.append(j);
    }
    return left;
}

void matchByCaption(const QList<KeyedTune> &before, const QList<KeyedTune> &after,
                    const QList<qsizetype> &beforeRest, QList<qsizetype> afterRest, QList<qsizetype> &partner)
{
    for (qsizetype i : beforeRest) {
        const auto same = std::find_if(afterRest.begin(), afterRest.end(),
                                       [&](qsizetype j) { return after[j].caption == before[i].caption; });
        if (same == afterRest.end())
            continue;
        partner[i] = *same;
        afterRest.erase(same);
    }
}

} // namespace

QList<KeyedTune> keyedTunesOf(const Library &library, const QString &kFile)
{
    QList<KeyedTune> tunes;
    for (const LibraryNode *tune : tuneNodesOf(library.store(), kFile)) {
        const Result<QString> text = library.GetStringTune(tune->key, false, 0);
        tunes.append({tune->key, tune->text, text ? *text : QString()});
    }
    return tunes;
}

TuneKeyChanges matchRebuiltTunes(const QList<KeyedTune> &before, const QList<KeyedTune> &after)
{
    QList<qsizetype> partner = matchByText(before, after);
    const QList<qsizetype> beforeRest = beforeLeft(partner);
    const QList<qsizetype> afterRest = afterLeft(partner, after.size());
    if (beforeRest.size() == afterRest.size()) {
        for (qsizetype n = 0; n < beforeRest.size(); ++n)
            partner[beforeRest[n]] = afterRest[n];
    } else {
        matchByCaption(before, after, beforeRest, afterRest, partner);
    }
    TuneKeyChanges changes;
    changes.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        changes.insert(before[i].key, partner[i] == kUnmatched ? QString() : after[partner[i]].key);
    return changes;
}
