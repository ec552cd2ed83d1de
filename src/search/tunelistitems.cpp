#include "search/tunelistitems.h"

#include "app/resourcefolder.h"

#include <QIcon>
#include <QTreeWidget>

namespace {
constexpr int kKeyRole = Qt::UserRole;
} // namespace

bool appendTuneListItem(QTreeWidget &lst_set, const QString &tuneKey, const QString &caption)
{
    if (tuneListKeys(lst_set).contains(tuneKey))
        return false;
    auto *item = new QTreeWidgetItem(&lst_set, {caption, QStringLiteral("1")});
    item->setData(0, kKeyRole, tuneKey);
    item->setIcon(0, QIcon(resourcePath(QStringLiteral("img/tune.svg"))));
    return true;
}

QStringList tuneListKeys(const QTreeWidget &lst_set)
{
    QStringList keys;
    for (int row = 0; row < lst_set.topLevelItemCount(); ++row)
        keys.append(lst_set.topLevelItem(row)->data(0, kKeyRole).toString());
    return keys;
}
