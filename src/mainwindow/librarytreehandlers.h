#pragma once

#include "library/treedragdrop.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class FileOpener;
class Library;
class LibraryTreeView;
class LibraryTreeWindow;
class QDropEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class TreeDropCommands;

// The handlers of the library tree tr_ABC: selection by mouse-down,
// context menus, Ctrl-click marks, drags of tunes inside the tree, files
// dropped from the desktop, keyboard selection and the double-click
// action. TreeDragDrop decides; this class reads the events and carries out.
class LibraryTreeHandlers : public QObject
{
    Q_OBJECT

public:
    // The MIME type of a tune dragged inside the tree: its key.
    static QString tuneMimeType();

    LibraryTreeHandlers(LibraryTreeView *tree, Library &library, LibraryTreeWindow &window,
                        TreeDropCommands &drops, FileOpener &opener, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool tr_ABC_MouseDown(QMouseEvent *event);
    bool tr_ABC_MouseMove(QMouseEvent *event);
    bool tr_ABC_DragOver(QDropEvent *event);
    bool tr_ABC_DragDrop(QDropEvent *event);
    void tr_ABC_KeyDown(QKeyEvent *event);
    bool tr_ABC_KeyUp(QKeyEvent *event);
    void tr_ABC_DblClick();
    void beginDrag();
    bool isOwnTuneDrag(const QMimeData *data) const;

    LibraryTreeView *m_tree;
    Library &m_library;
    LibraryTreeWindow &m_window;
    TreeDropCommands &m_drops;
    FileOpener &m_opener;
    TreeDragDrop m_drag;
    QPoint m_pressPos;
    std::optional<QString> m_keyDownKey;  // the current node at a key's press, until its release
};
