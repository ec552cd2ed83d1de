/*
 * Collects, for one header field prefix, the value of every matching header line in each tune of
 * the open files. The values are then sorted without regard to case, equal ones are merged, and
 * the merged list is written as an index text. Each tune is remembered by its key and creation
 * order, so liveTuneNode can tell later whether the tune still exists before a line or key is
 * given for it. kExtractableFields is the fixed list of fields on offer; two of its entries share
 * "T:", one taking only each tune's first title and the other every title.
 */
#include "search/fieldextraction.h"

#include "app/strbuild.h"
#include "app/trimspaces.h"
#include "library/filenodes.h"
#include "library/library.h"

#include <QCollator>
#include <QSet>

#include <algorithm>
#include <vector>

const std::array<ExtractableField, 12> kExtractableFields = {{
    {"T:", "<Tmain>", true},
    {"T:", "<Tall>", false},
    {"S:", "<S>", false},
    {"O:", "<O>", false},
    {"H:", "<H>", false},
    {"B:", "<B>", false},
    {"D:", "<D>", false},
    {"C:", "<C>", false},
    {"Z:", "<Z>", false},
    {"R:", "<R>", false},
    {"K:", "<K>", false},
    {"M:", "<M>", false},
}};

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The tune's first child is its header. Each header line that starts with prefix gives one value,
// e.g. "T: Reel " with prefix "T:" gives "Reel". With firstOnly, the first match ends the tune.
void extractFromTune(const LibraryNode &tune, const QString &prefix, bool firstOnly, QList<ExtractedValue> &values)
{
    const LibraryNode *header = tune.firstChild();
    if (!header)
        return;
    for (const auto &line : header->children) {
        if (!line->text.startsWith(prefix))
            continue;
        values.append({trimSpaces(line->text.mid(prefix.size())), {{tune.key, tune.order}}});
        if (firstOnly)
            return;
    }
}

// Where a value goes in the case-blind order: its lower-cased text by the
// collation of the user's language, then, among texts the collation takes
// as equal, by code, so that texts equal once lower-cased always end up
// side by side, whatever the collation does with case.
struct SortPlace
{
    QCollatorSortKey collated;
    QString lower;
    qsizetype index;
};

bool comesBefore(const SortPlace &a, const SortPlace &b)
{
    const int collated = a.collated.compare(b.collated);
    // A tie in collation falls back to code order of the lower-cased text. Texts equal once
    // lower-cased compare equal, so stable_sort keeps them in input order.
    return collated != 0 ? collated < 0 : a.lower < b.lower;
}

std::vector<SortPlace> sortPlaces(const QList<ExtractedValue> &values)
{
    // Keys are made from the lower-cased text, so letter case never splits the order.
    const QCollator collator;
    std::vector<SortPlace> places;
    places.reserve(size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString lower = values[i].text.toLower();
        places.push_back({collator.sortKey(lower), lower, i});
    }
    std::stable_sort(places.begin(), places.end(), comesBefore);
    return places;
}

QString tuneLine(const LibraryNode &tune)
{
    // Goes up two levels, from the tune through the body to the file, the reverse of
    // extractField's walk; with no parent, the file caption is empty.
    const LibraryNode *file = tune.parent ? tune.parent->parent : nullptr;
    // The caption is cut just after its first "]", e.g. "X [3] Reel" gives "X [3]"; a caption
    // without "]" stays whole.
    const qsizetype bracket = tune.text.indexOf(u']');
    return u'\t' + (file ? file->text : QString()) + QStringLiteral(" : ")
        + (bracket < 0 ? tune.text : tune.text.left(bracket + 1)) + kCrLf;
}

} // namespace

FieldExtraction extractField(const Library &library, const QString &prefix, bool firstOnly)
{
    FieldExtraction extraction;
    for (const LibraryNode *file : openFileNodes(library.store())) {
        // Child 1 is the file's body of tunes; a file without one adds nothing.
        const LibraryNode *body = file->child(1);
        if (!body)
            continue;
        for (const auto &tune : body->children)
            extractFromTune(*tune, prefix, firstOnly, extraction.values);
    }
    // lineCount is taken before merging, so it counts field lines, not distinct values.
    extraction.lineCount = int(extraction.values.size());
    extraction.values = mergeEqualValues(std::move(extraction.values));
    return extraction;
}

QList<ExtractedValue> mergeEqualValues(QList<ExtractedValue> values)
{
    QList<ExtractedValue> merged;
    QString lastLower;
    for (const SortPlace &place : sortPlaces(values)) {
        // values is this function's own copy, so its items can be moved from.
        ExtractedValue &value = values[place.index];
        // Sorted order puts texts that are equal once lower-cased side by side. Each one after the
        // first adds its tunes to the last merged value, so "Reel" then "reel" give one value
        // whose text is the first one listed.
        if (!merged.isEmpty() && place.lower == lastLower) {
            merged.last().tunes.append(value.tunes);
            continue;
        }
        merged.append(std::move(value));
        lastLower = place.lower;
    }
    return merged;
}

const LibraryNode *liveTuneNode(const Library &library, const ExtractedTune &tune)
{
    const LibraryNode *node = library.store().node(tune.key);
    // A reused key names a node with another order, and a node no longer attached to the store
    // counts as gone.
    return node && node->order == tune.order && library.store().isAttached(node) ? node : nullptr;
}

QStringList liveTuneKeys(const Library &library, const QList<ExtractedTune> &tunes)
{
    QStringList keys;
    // A tune that gives the value on several lines is listed once.
    QSet<QString> seen;
    for (const ExtractedTune &tune : tunes) {
        if (liveTuneNode(library, tune) && !seen.contains(tune.key)) {
            seen.insert(tune.key);
            keys.append(tune.key);
        }
    }
    return keys;
}

QString extractIndexText(const Library &library, const QString &fieldCaption, const QList<ExtractedValue> &values,
                         const QString &date)
{
    StrBuild text;
    // The title block is one line per entry, each ended by CR LF, with a rule of 28 "=".
    for (const QString &line : {QStringLiteral("===== Fiddlecrest Index ====="), QString(), u'\t' + fieldCaption,
                                QString(), u'\t' + date, QString(), QString(28, u'='), QString()})
        text.Append(line + kCrLf);
    for (const ExtractedValue &value : values) {
        text.Append(value.text + kCrLf);
        for (const ExtractedTune &tune : value.tunes) {
            if (const LibraryNode *node = liveTuneNode(library, tune))
                text.Append(tuneLine(*node));
        }
        text.Append(kCrLf);
    }
    text.Append(kCrLf);
    return text.Value();
}
