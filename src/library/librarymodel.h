#pragma once

#include "library/nodestore.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QStringList>

// The library's nodes for a view: one column, a node's caption, picture,
// colours and boldness. It follows the store's changes; a subtree built
// aside enters with one row insertion.
class LibraryModel : public QAbstractItemModel, private NodeStoreListener
{
    Q_OBJECT

public:
    enum Role { KeyRole = Qt::UserRole, ImageRole };

    explicit LibraryModel(NodeStore &store, QObject *parent = nullptr);
    ~LibraryModel() override;

    // The node pictures by image key (the window's picture list); images
    // without a picture there come from the desktop's icon theme.
    void setPictures(const QHash<QString, QIcon> &pictures);

    LibraryNode *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(const LibraryNode *node) const;
    QModelIndex indexOf(const QString &key) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The view's expanding and collapsing, kept as the nodes' state.
    void setExpandedFromView(const QModelIndex &index, bool expanded);

    // While a tune or a file header is edited, every node shows grey, the
    // edited groups red and their lines green. The nodes keep their own
    // colours, which show again when the greying ends.
    void greyForEditing(const QStringList &editedGroupKeys);
    void endGreying();
    bool isGreyed() const { return m_greyed; }

signals:
    // A node's expanded state was set by the program.
    void expandedChanged(const QModelIndex &index, bool expanded);
    // Greying began or ended: every row shows another colour, which one
    // dataChanged cannot say to a tree view.
    void greyingChanged();

private:
    void nodesAboutToBeInserted(LibraryNode *parent, int first, int last) override;
    void nodesInserted() override;
    void nodesAboutToBeRemoved(LibraryNode *parent, int first, int last) override;
    void nodesRemoved() override;
    void nodeChanged(LibraryNode *node) override;
    void nodesChanged(LibraryNode *parent, int first, int last) override;
    void nodeExpandedChanged(LibraryNode *node) override;

    QVariant icon(const QString &image) const;
    QVariant color(const std::optional<QRgb> &rgb) const;
    QVariant foreground(const LibraryNode &node) const;
    QRgb greyedColour(const LibraryNode &node) const;
    void allColoursChanged();

    NodeStore &m_store;
    QFont m_boldFont;
    mutable QHash<QString, QIcon> m_icons;
    bool m_greyed = false;
    QSet<QString> m_editedGroups;
};
