#pragma once

#include <QPersistentModelIndex>
#include <QTreeView>

class LibraryModel;

// The library tree of the main window (tr_ABC): shows the model with each
// node's own expanded state, and keeps the user's expanding in the nodes.
class LibraryTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit LibraryTreeView(QWidget *parent = nullptr);

    void setLibraryModel(LibraryModel *model);
    LibraryModel *libraryModel() const { return m_model; }

    // The design's Selected, EnsureVisible, SelectedItem and HitTest, by key.
    void selectKey(const QString &key);
    void ensureVisible(const QString &key);
    QString selectedKey() const;
    QString keyAt(const QPoint &point) const;
    // The design's DropHighlight: the node a dragged tune would land on,
    // drawn as selected; an empty key clears it.
    void setDropHighlight(const QString &key);
    QString dropHighlight() const;

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void showExpanded(const QModelIndex &index, bool expanded);
    void showExpandedStates(const QModelIndex &parent, int first, int last);
    void showExpandedSubtree(const QModelIndex &index);

    LibraryModel *m_model = nullptr;
    QPersistentModelIndex m_dropHighlight;
};
