/*
 * Presents the NodeStore tree to Qt views as a one-column item model in which each index carries
 * its LibraryNode pointer and the store's invisible top node stands for the invalid root index.
 * The constructor makes the model the store's listener, and the destructor clears that, so the
 * store's reports of inserts, removals, changes and expansion turn into the matching row signals
 * and dataChanged. Text, icon, colours, font, key and image are read straight from node fields. A
 * greying mode recolours all text, setting edited groups and their lines apart, and tells views
 * through dataChanged on the root plus greyingChanged.
 */
#include "library/librarymodel.h"

#include "library/nodecolours.h"

#include <QBrush>

namespace {

// Theme pictures for the image keys; keys without a standard picture show none.
QString themeIconName(const QString &image)
{
    // Built once; value() gives an empty name for any image key not listed here.
    static const QHash<QString, QString> names = {
        {"abcroot", "folder-music"},     {"poub", "user-trash"},
        {"fileabc", "text-x-generic"},   {"fileabcm", "document-save"},
        {"filero", "emblem-readonly"},   {"filerom", "emblem-readonly"},
        {"hdrfile", "document-properties"}, {"bdyfile", "folder"},
        {"hdrtune", "document-properties"}, {"bdytune", "folder"},
        {"tune", "audio-x-generic"},     {"tunem", "document-save"},
        {"include", "insert-link"},
    };
    return names.value(image);
}

} // namespace

LibraryModel::LibraryModel(NodeStore &store, QObject *parent)
    : QAbstractItemModel(parent), m_store(store)
{
    m_boldFont.setBold(true);
    m_store.setListener(this);
}

LibraryModel::~LibraryModel()
{
    // Without this the store would keep calling a destroyed model.
    m_store.setListener(nullptr);
}

LibraryNode *LibraryModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<LibraryNode *>(index.internalPointer()) : nullptr;
}

QModelIndex LibraryModel::indexOf(const LibraryNode *node) const
{
    // The top node and parentless nodes map to the invalid index, so the root "abc" is a top-level
    // row; the index uses node->row, which must match the node's place among its parent's
    // children.
    if (!node || node == m_store.top() || !node->parent)
        return {};
    return createIndex(node->row, 0, const_cast<LibraryNode *>(node));
}

QModelIndex LibraryModel::indexOf(const QString &key) const
{
    const LibraryNode *node = m_store.node(key);
    // Nodes that are only built aside, not attached to the tree, get no index, so views never see
    // a file still being built.
    return node && m_store.isAttached(node) ? indexOf(node) : QModelIndex();
}

QModelIndex LibraryModel::index(int row, int column, const QModelIndex &parent) const
{
    const LibraryNode *parentNode = parent.isValid() ? nodeOf(parent) : m_store.top();
    // Only column 0 exists; a null child gives an invalid index.
    LibraryNode *child = column == 0 ? parentNode->child(row) : nullptr;
    return child ? createIndex(row, 0, child) : QModelIndex();
}

QModelIndex LibraryModel::parent(const QModelIndex &child) const
{
    const LibraryNode *node = nodeOf(child);
    return node ? indexOf(node->parent) : QModelIndex();
}

int LibraryModel::rowCount(const QModelIndex &parent) const
{
    // Following Qt's rule, only column-0 items can have children.
    if (parent.column() > 0)
        return 0;
    const LibraryNode *node = parent.isValid() ? nodeOf(parent) : m_store.top();
    return node->childCount();
}

int LibraryModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool LibraryModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

// Line nodes never have children; saying so spares the view from asking.
Qt::ItemFlags LibraryModel::flags(const QModelIndex &index) const
{
    const LibraryNode *node = nodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (node->isLine)
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

QVariant LibraryModel::data(const QModelIndex &index, int role) const
{
    const LibraryNode *node = nodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->text;
    case Qt::DecorationRole:
        return icon(node->image);
    case Qt::ForegroundRole:
        return foreground(*node);
    case Qt::BackgroundRole:
        return color(node->backColor);
    case Qt::FontRole:
        return node->bold ? QVariant(m_boldFont) : QVariant();
    case KeyRole:
        return node->key;
    case ImageRole:
        return node->image;
    default:
        return {};
    }
}

void LibraryModel::setPictures(const QHash<QString, QIcon> &pictures)
{
    m_icons = pictures;
    // Only the top-level rows are reported; deeper rows repaint their icons when they are next
    // drawn.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

QVariant LibraryModel::icon(const QString &image) const
{
    auto found = m_icons.constFind(image);
    // Caches on first use, so later calls for the same image key skip the theme lookup; a null
    // icon gives no decoration.
    if (found == m_icons.constEnd())
        found = m_icons.insert(image, QIcon::fromTheme(themeIconName(image)));
    return found->isNull() ? QVariant() : QVariant(*found);
}

QVariant LibraryModel::color(const std::optional<QRgb> &rgb) const
{
    return rgb ? QVariant(QBrush(QColor::fromRgb(*rgb))) : QVariant();
}

QVariant LibraryModel::foreground(const LibraryNode &node) const
{
    // While greying, the node's own foreColor is ignored.
    return m_greyed ? color(greyedColour(node)) : color(node.foreColor);
}

QRgb LibraryModel::greyedColour(const LibraryNode &node) const
{
    // With greyForEditing({"g"}), node "g" gets editedGroup, its direct children editedLine, and
    // every other node, grandchildren of "g" included, gets greyed.
    if (m_editedGroups.contains(node.key))
        return NodeColour::editedGroup;
    if (node.parent && m_editedGroups.contains(node.parent->key))
        return NodeColour::editedLine;
    return NodeColour::greyed;
}

void LibraryModel::greyForEditing(const QStringList &editedGroupKeys)
{
    // Replaces any earlier set rather than adding to it.
    m_editedGroups = QSet<QString>(editedGroupKeys.begin(), editedGroupKeys.end());
    m_greyed = true;
    allColoursChanged();
}

void LibraryModel::endGreying()
{
    m_greyed = false;
    m_editedGroups.clear();
    allColoursChanged();
}

// A dataChanged covers the rows of one parent; the rows below them learn of
// the change through greyingChanged.
void LibraryModel::allColoursChanged()
{
    const LibraryNode *root = m_store.top()->firstChild();
    if (root)
        emit dataChanged(indexOf(root), indexOf(root), {Qt::ForegroundRole});
    emit greyingChanged();
}

void LibraryModel::setExpandedFromView(const QModelIndex &index, bool expanded)
{
    if (LibraryNode *node = nodeOf(index))
        m_store.setExpanded(node, expanded);
}

void LibraryModel::nodesAboutToBeInserted(LibraryNode *parent, int first, int last)
{
    // The store must call nodesInserted after each such call, because Qt requires begin and end
    // row calls in pairs.
    beginInsertRows(indexOf(parent), first, last);
}

void LibraryModel::nodesInserted()
{
    endInsertRows();
}

void LibraryModel::nodesAboutToBeRemoved(LibraryNode *parent, int first, int last)
{
    // As with inserts, nodesRemoved must follow before any other structural change.
    beginRemoveRows(indexOf(parent), first, last);
}

void LibraryModel::nodesRemoved()
{
    endRemoveRows();
}

void LibraryModel::nodeChanged(LibraryNode *node)
{
    const QModelIndex changed = indexOf(node);
    emit dataChanged(changed, changed);
}

void LibraryModel::nodesChanged(LibraryNode *parent, int first, int last)
{
    const QModelIndex parentIndex = indexOf(parent);
    // Both indices lie under the same parent, as dataChanged requires.
    emit dataChanged(index(first, 0, parentIndex), index(last, 0, parentIndex));
}

void LibraryModel::nodeExpandedChanged(LibraryNode *node)
{
    // Carries store-side expansion to the view, the reverse of setExpandedFromView.
    emit expandedChanged(indexOf(node), node->expanded);
}
