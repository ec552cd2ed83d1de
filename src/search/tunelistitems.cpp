/*
 * Builds and reads the rows of the tune-list tree. Each row keeps its tune key in the first
 * column's user-role data and its repeat count as text in the second column. The append functions
 * refuse a key that is already listed, so a tune never appears twice.
 */
#include "search/tunelistitems.h"

#include "app/resourcefolder.h"
#include "platform/numbers.h"

#include <QIcon>
#include <QSet>
#include <QTreeWidget>

#include <cmath>
#include <limits>

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kCountColumn = 1;
} // namespace

bool appendTuneListItem(QTreeWidget &lst_set, const QString &tuneKey, const QString &caption)
{
    // The same check runs again in the batch call below. It is done here too so the caller learns
    // whether a row was actually added.
    if (tuneListKeys(lst_set).contains(tuneKey))
        return false;
    appendTuneListItems(lst_set, {{tuneKey, caption}});
    return true;
}

void appendTuneListItems(QTreeWidget &lst_set, const QList<TuneListEntry> &entries)
{
    const QStringList keys = tuneListKeys(lst_set);
    // The set holds the keys already listed and each key added during this batch, so a key given
    // twice in entries still yields only one row.
    QSet<QString> listed(keys.cbegin(), keys.cend());
    const QIcon tune(resourcePath(QStringLiteral("img/tune.svg")));
    QList<QTreeWidgetItem *> items;
    for (const TuneListEntry &entry : entries) {
        if (listed.contains(entry.tuneKey))
            continue;
        listed.insert(entry.tuneKey);
        auto *item = new QTreeWidgetItem({entry.caption, QStringLiteral("1")});
        item->setData(0, kKeyRole, entry.tuneKey);
        item->setIcon(0, tune);
        items.append(item);
    }
    lst_set.addTopLevelItems(items);
}

QStringList tuneListKeys(const QTreeWidget &lst_set)
{
    QStringList keys;
    for (int row = 0; row < lst_set.topLevelItemCount(); ++row)
        keys.append(tuneKeyOf(*lst_set.topLevelItem(row)));
    return keys;
}

QString tuneKeyOf(const QTreeWidgetItem &item)
{
    return item.data(0, kKeyRole).toString();
}

void retargetTuneListItem(QTreeWidgetItem &item, const QString &tuneKey, const QString &caption)
{
    item.setData(0, kKeyRole, tuneKey);
    item.setText(0, caption);
}

int repeatCountOf(const QTreeWidgetItem &item)
{
    // Val reads the count text as a number and roundHalfEven makes it whole, so a count edited to
    // "2.5" reads as 2.
    return int(roundHalfEven(Val(item.text(kCountColumn))));
}

std::optional<int> repeatCountFromAnswer(const std::optional<QString> &answer)
{
    if (!answer)
        return std::nullopt;
    const double number = Val(*answer);
    // Far outside the range either way; rounding it could overflow.
    if (!(std::abs(number) < 1e9))
        return std::nullopt;
    const qint64 count = roundHalfEven(number);
    // The zero test also catches answers that round to 0, such as "0.4". A count of 40000 lies
    // outside qint16 and is refused, while 32767 is kept.
    if (count == 0 || count < std::numeric_limits<qint16>::min() || count > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(count);
}
