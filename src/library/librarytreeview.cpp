/*
 * Shows a LibraryModel in a single-selection tree with no header, and keeps the view's expanded
 * rows and the nodes' expanded flags in step both ways. Inserted rows and expanded states set by
 * the program reach the view through delayed layouts. The user's expanding and collapsing is
 * written back to the model. Nodes are found by key through the model's KeyRole, and a drop target
 * can be drawn as if it were selected.
 */
#include "library/librarytreeview.h"

#include "library/librarymodel.h"

LibraryTreeView::LibraryTreeView(QWidget *parent) : QTreeView(parent)
{
    // Every row has the same height, so the view need not measure each of thousands of rows.
    setUniformRowHeights(true);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void LibraryTreeView::setLibraryModel(LibraryModel *model)
{
    m_model = model;
    setModel(model);
    connect(model, &QAbstractItemModel::rowsInserted, this, &LibraryTreeView::showExpandedStates);
    connect(model, &LibraryModel::expandedChanged, this, &LibraryTreeView::showExpanded);
    connect(model, &LibraryModel::greyingChanged, viewport(), qOverload<>(&QWidget::update));
    connect(this, &QTreeView::expanded, model,
            [model](const QModelIndex &index) { model->setExpandedFromView(index, true); });
    connect(this, &QTreeView::collapsed, model,
            [model](const QModelIndex &index) { model->setExpandedFromView(index, false); });
    // Rows already in the model get no rowsInserted signal, so their stored expanded states are
    // applied here; an empty model gives last -1 and nothing runs.
    showExpandedStates({}, 0, model->rowCount() - 1);
}

// With a layout pending, expanding only records the state, so a subtree of
// any size is shown with one layout.
void LibraryTreeView::showExpandedStates(const QModelIndex &parent, int first, int last)
{
    scheduleDelayedItemsLayout();
    for (int row = first; row <= last; ++row)
        showExpandedSubtree(m_model->index(row, 0, parent));
}

// Expanding many nodes one by one costs one layout in all.
void LibraryTreeView::showExpanded(const QModelIndex &index, bool expanded)
{
    scheduleDelayedItemsLayout();
    setExpanded(index, expanded);
}

// Rows come in collapsed: only the expanded nodes need telling, which spares
// the view a lookup for each of the thousands of tunes of a big file.
void LibraryTreeView::showExpandedSubtree(const QModelIndex &index)
{
    const LibraryNode *node = m_model->nodeOf(index);
    // Line nodes never have children, so the descent stops at them; an index the model cannot map
    // also ends it.
    if (!node || node->isLine)
        return;
    if (node->expanded)
        setExpanded(index, true);
    // Children of a collapsed node are still visited, so an expanded group inside a collapsed tune
    // has its state recorded and shows open once the tune opens.
    for (int row = 0; row < node->childCount(); ++row)
        showExpandedSubtree(m_model->index(row, 0, index));
}

void LibraryTreeView::selectKey(const QString &key)
{
    const QModelIndex index = m_model->indexOf(key);
    if (index.isValid())
        setCurrentIndex(index);
}

void LibraryTreeView::ensureVisible(const QString &key)
{
    const QModelIndex index = m_model->indexOf(key);
    // Each ancestor is opened, nearest first, so the row is shown before the view scrolls to it.
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        expand(above);
    scrollTo(index);
}

QString LibraryTreeView::selectedKey() const
{
    // With no current row the index is invalid, and its data converts to an empty string.
    return currentIndex().data(LibraryModel::KeyRole).toString();
}

QString LibraryTreeView::keyAt(const QPoint &point) const
{
    return indexAt(point).data(LibraryModel::KeyRole).toString();
}

void LibraryTreeView::setDropHighlight(const QString &key)
{
    const QModelIndex index = key.isEmpty() ? QModelIndex() : m_model->indexOf(key);
    // An unchanged highlight needs no repaint.
    if (index == m_dropHighlight)
        return;
    // Kept as a persistent index, it follows its row through insertions and becomes invalid when
    // the row is removed.
    m_dropHighlight = index;
    viewport()->update();
}

QString LibraryTreeView::dropHighlight() const
{
    return m_dropHighlight.data(LibraryModel::KeyRole).toString();
}

void LibraryTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    if (index != m_dropHighlight) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    QStyleOptionViewItem highlighted(option);
    // Only the copied option's state changes, so the style paints this row the way it paints a
    // selected one.
    highlighted.state |= QStyle::State_Selected;
    QTreeView::drawRow(painter, highlighted, index);
}
