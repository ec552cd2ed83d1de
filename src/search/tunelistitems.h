#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

// The items of the tune list lst_set: each names a tune of the library by its
// node key (kept under Qt::UserRole of the first column), shows the tune's
// caption and, in the second column, its repeat count.

// Appends an item for the tune, repeated once; nothing when the key is
// listed already. True when an item was added.
bool appendTuneListItem(QTreeWidget &lst_set, const QString &tuneKey, const QString &caption);

struct TuneListEntry
{
    QString tuneKey;
    QString caption;
};

// The same for many tunes, added in one batch, so a search that finds
// thousands lists them at once.
void appendTuneListItems(QTreeWidget &lst_set, const QList<TuneListEntry> &entries);

// The keys of the items, in list order.
QStringList tuneListKeys(const QTreeWidget &lst_set);

QString tuneKeyOf(const QTreeWidgetItem &item);
// Points the item at another tune, shown by that tune's caption; its repeat
// count stays.
void retargetTuneListItem(QTreeWidgetItem &item, const QString &tuneKey, const QString &caption);
// The item's repeat count as a whole number; 0 when it holds none.
int repeatCountOf(const QTreeWidgetItem &item);

// The repeat count an answer of the repeat-count box gives: its leading
// number rounded to a whole number, halves to even. Nothing, so the count
// stays, for no number, 0, Cancel (nullopt) and a count the list cannot
// hold (outside -32768 to 32767).
std::optional<int> repeatCountFromAnswer(const std::optional<QString> &answer);
