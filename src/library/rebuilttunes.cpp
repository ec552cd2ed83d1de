#include "library/rebuilttunes.h"

#include "library/filenodes.h"
#include "library/library.h"

#include <algorithm>

namespace {

constexpr qsizetype kUnmatched = -1;

using Identity = QString (*)(const KeyedTune &);

QString textOf(const KeyedTune &tune)
{
    return tune.text;
}

QString captionOf(const KeyedTune &tune)
{
    return tune.caption;
}

QString numberOf(const KeyedTune &tune)
{
    return tune.number;
}

// The caption after "[" number "] ".
QString titleOf(const KeyedTune &tune)
{
    return tune.caption.mid(tune.number.size() + 3);
}

// Which of the tunes left that share an identity pair up, in order.
enum class Alike {
    AsManyAsBothHave,    // texts alike to the letter: any of them will do
    AsManyOnEitherSide,  // with one more on either side, none is surely its partner
    OneOnEitherSide,     // a part of the identity pairs only a tune that has it alone
};

qsizetype pairedCount(Alike alike, qsizetype before, qsizetype after)
{
    switch (alike) {
    case Alike::AsManyAsBothHave:
        return std::min(before, after);
    case Alike::AsManyOnEitherSide:
        return before == after ? before : 0;
    case Alike::OneOnEitherSide:
        return before == 1 && after == 1 ? 1 : 0;
    }
    return 0;
}

// The tunes not paired yet, by what identity gives them, each list in order.
QHash<QString, QList<qsizetype>> unpairedBy(Identity identity, const QList<KeyedTune> &tunes,
                                            const QList<bool> &paired)
{
    QHash<QString, QList<qsizetype>> groups;
    for (qsizetype i = 0; i < tunes.size(); ++i) {
        if (!paired[i])
            groups[identity(tunes[i])].append(i);
    }
    return groups;
}

class Pairing
{
public:
    Pairing(const QList<KeyedTune> &before, const QList<KeyedTune> &after)
        : m_before(before), m_after(after), m_partner(before.size(), kUnmatched),
          m_pairedBefore(before.size(), false), m_pairedAfter(after.size(), false)
    {
    }

    void pairBy(Identity identity, Alike alike)
    {
        const QHash<QString, QList<qsizetype>> left = unpairedBy(identity, m_before, m_pairedBefore);
        const QHash<QString, QList<qsizetype>> right = unpairedBy(identity, m_after, m_pairedAfter);
        for (auto group = left.cbegin(); group != left.cend(); ++group) {
            const QList<qsizetype> others = right.value(group.key());
            const qsizetype count = pairedCount(alike, group->size(), others.size());
            for (qsizetype n = 0; n < count; ++n)
                pair(group->at(n), others[n]);
        }
    }

    TuneKeyChanges changes() const
    {
        TuneKeyChanges changes;
        changes.reserve(m_before.size());
        for (qsizetype i = 0; i < m_before.size(); ++i)
            changes.insert(m_before[i].key, m_partner[i] == kUnmatched ? QString() : m_after[m_partner[i]].key);
        return changes;
    }

private:
    void pair(qsizetype before, qsizetype after)
    {
        m_partner[before] = after;
        m_pairedBefore[before] = true;
        m_pairedAfter[after] = true;
    }

    const QList<KeyedTune> &m_before;
    const QList<KeyedTune> &m_after;
    QList<qsizetype> m_partner;   // for each tune before, its index after
    QList<bool> m_pairedBefore;
    QList<bool> m_pairedAfter;
};

} // namespace

QList<KeyedTune> keyedTunesOf(const Library &library, const QString &kFile)
{
    QList<KeyedTune> tunes;
    for (const LibraryNode *tune : tuneNodesOf(library.store(), kFile)) {
        const Result<QString> text = library.GetStringTune(tune->key, false, 0);
        tunes.append({tune->key, tune->xValue, tune->text, text ? *text : QString()});
    }
    return tunes;
}

TuneKeyChanges matchRebuiltTunes(const QList<KeyedTune> &before, const QList<KeyedTune> &after)
{
    Pairing pairing(before, after);
    pairing.pairBy(textOf, Alike::AsManyAsBothHave);
    pairing.pairBy(captionOf, Alike::AsManyOnEitherSide);
    pairing.pairBy(numberOf, Alike::OneOnEitherSide);
    pairing.pairBy(titleOf, Alike::OneOnEitherSide);
    return pairing.changes();
}
