#pragma once

#include <QString>
#include <QStringList>

class QTreeWidget;

// The items of the tune list lst_set: each names a tune of the library by its
// node key (kept under Qt::UserRole of the first column), shows the tune's
// caption and, in the second column, its repeat count.

// Appends an item for the tune, repeated once; nothing when the key is
// listed already. True when an item was added.
bool appendTuneListItem(QTreeWidget &lst_set, const QString &tuneKey, const QString &caption);

// The keys of the items, in list order.
QStringList tuneListKeys(const QTreeWidget &lst_set);
