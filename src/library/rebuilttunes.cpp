#include "library/rebuilttunes.h"

#include "library/filenodes.h"
#include "library/library.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr qsizetype kUnmatched = -1;

using Identity = QString (*)(const KeyedTune &);
// The tunes left unpaired on one side that share an identity, in file order.
using Groups = QHash<QString, QList<qsizetype>>;

QString textOf(const KeyedTune &tune)
{
    return tune.text;
}

// All but the X: line, which is all a renumbering changes.
QString textBelowNumberOf(const KeyedTune &tune)
{
    const qsizetype lineEnd = tune.text.indexOf(u"\r\n");
    return lineEnd < 0 ? QString() : tune.text.mid(lineEnd);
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

Groups unpairedBy(Identity identity, const QList<KeyedTune> &tunes, const QList<bool> &paired)
{
    Groups groups;
    for (qsizetype i = 0; i < tunes.size(); ++i) {
        if (!paired[i])
            groups[identity(tunes[i])].append(i);
    }
    return groups;
}

// Where a tune paired by a part of its identity may stand after the rebuild.
enum class Place { Anywhere, Same };

bool noneBut(const QList<qsizetype> &tunes, qsizetype tune)
{
    return std::all_of(tunes.cbegin(), tunes.cend(), [tune](qsizetype other) { return other == tune; });
}

class Pairing
{
public:
    Pairing(const QList<KeyedTune> &before, const QList<KeyedTune> &after)
        : m_before(before), m_after(after), m_partner(before.size(), kUnmatched),
          m_pairedBefore(before.size(), false), m_pairedAfter(after.size(), false)
    {
    }

    // Texts alike to the letter: any of them will do.
    void pairSameTexts()
    {
        forEachGroupBy(textOf, [this](const QList<qsizetype> &left, const QList<qsizetype> &right) {
            pairInOrder(left, right, std::min(left.size(), right.size()));
        });
    }

    // Tunes alike below their X: lines differ by the numbers alone, which a
    // renumbering moves: only one on either side is sure.
    void pairSameTextsBelowNumber()
    {
        forEachGroupBy(textBelowNumberOf, [this](const QList<qsizetype> &left, const QList<qsizetype> &right) {
            if (left.size() == 1 && right.size() == 1)
                pair(left[0], right[0]);
        });
    }

    // A renumbering may hand a tune's number to another tune of its title,
    // and a sort may change the order of the tunes of a title: they pair in
    // order only where both orders agree.
    void pairSameTitlesAndNumbers()
    {
        forEachGroupBy(titleOf, [this](const QList<qsizetype> &left, const QList<qsizetype> &right) {
            if (bearSameNumbersInOrder(left, right))
                pairInOrder(left, right, left.size());
        });
    }

    // The number alone, or the title alone: a renumbering moves numbers to
    // other tunes, a hand edit titles, so where the other part points to
    // another tune left on either side, neither is sure. A number pairs a
    // tune only at its own place, where a field action replaces titles: a
    // renumbering hands it to a tune at another place, and titles edited by
    // hand since leave nothing to tell that tune apart.
    void pairByPart(Identity part, Identity otherPart, Place place)
    {
        const Groups otherLeft = unpairedBy(otherPart, m_before, m_pairedBefore);
        const Groups otherRight = unpairedBy(otherPart, m_after, m_pairedAfter);
        forEachGroupBy(part, [&](const QList<qsizetype> &left, const QList<qsizetype> &right) {
            if (left.size() != 1 || right.size() != 1)
                return;
            if (place == Place::Same && left[0] != right[0])
                return;
            if (noneBut(otherLeft.value(otherPart(m_after[right[0]])), left[0])
                && noneBut(otherRight.value(otherPart(m_before[left[0]])), right[0]))
                pair(left[0], right[0]);
        });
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
    // Each group is drawn before the pass pairs any tune, so a pass's
    // outcome does not depend on the order of the groups.
    template<typename PairGroup>
    void forEachGroupBy(Identity identity, PairGroup pairGroup)
    {
        const Groups left = unpairedBy(identity, m_before, m_pairedBefore);
        const Groups right = unpairedBy(identity, m_after, m_pairedAfter);
        for (auto group = left.cbegin(); group != left.cend(); ++group) {
            const auto others = right.constFind(group.key());
            if (others != right.cend())
                pairGroup(*group, *others);
        }
    }

    bool bearSameNumbersInOrder(const QList<qsizetype> &left, const QList<qsizetype> &right) const
    {
        if (left.size() != right.size())
            return false;
        QSet<QString> numbers;
        for (qsizetype n = 0; n < left.size(); ++n) {
            const QString &number = m_before[left[n]].number;
            if (number != m_after[right[n]].number || numbers.contains(number))
                return false;
            numbers.insert(number);
        }
        return true;
    }

    void pairInOrder(const QList<qsizetype> &left, const QList<qsizetype> &right, qsizetype count)
    {
        for (qsizetype n = 0; n < count; ++n)
            pair(left[n], right[n]);
    }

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
    pairing.pairSameTexts();
    pairing.pairSameTextsBelowNumber();
    pairing.pairSameTitlesAndNumbers();
    pairing.pairByPart(numberOf, titleOf, Place::Same);
    pairing.pairByPart(titleOf, numberOf, Place::Anywhere);
    return pairing.changes();
}
