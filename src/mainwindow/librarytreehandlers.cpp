/*
 * Filters the events of the library tree and of its viewport and turns them into library actions.
 * TreeDragDrop (m_drag) decides what a press, a move, a hover or a drop means. These handlers read
 * the event, ask it, and carry the answer out on the tree view, the window interface, the drop
 * commands or the library's filter marks. A press stores m_pressPos and clears gDragReady, and a
 * later move past the drag distance starts a QDrag carrying the node key. Key press and release
 * are paired through m_keyDownKey so that a release can tell whether the selection moved.
 */
#include "mainwindow/librarytreehandlers.h"

#include "app/general.h"
#include "app/inifile.h"
#include "library/library.h"
#include "library/librarymodel.h"
#include "library/librarytreeview.h"
#include "library/treedropcommands.h"
#include "library/tunefiltermarks.h"
#include "mainwindow/librarytreewindow.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace {

// Only local-file URLs count, so a drag carrying only web links gives an empty list, which the
// drag and drop handlers refuse.
QStringList localFiles(const QMimeData *data)
{
    QStringList paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

QString LibraryTreeHandlers::tuneMimeType()
{
    return QStringLiteral("application/x-fiddlecrest-tune");
}

LibraryTreeHandlers::LibraryTreeHandlers(LibraryTreeView *tree, Library &library, LibraryTreeWindow &window,
                                         TreeDropCommands &drops, FileOpener &opener, QObject *parent)
    : QObject(parent), m_tree(tree), m_library(library), m_window(window), m_drops(drops), m_opener(opener)
{
    // The view's own drag and drop is turned off so it never moves items by itself. Drops stay
    // accepted on both the tree and its viewport so their events still reach this filter.
    m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_tree->setAcceptDrops(true);
    m_tree->viewport()->setAcceptDrops(true);
    m_tree->installEventFilter(this);
    // Keys arrive at the tree widget and mouse and drag events at its viewport, hence the two
    // filters.
    m_tree->viewport()->installEventFilter(this);
}

bool LibraryTreeHandlers::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree) {
        if (event->type() == QEvent::KeyPress)
            tr_ABC_KeyDown(static_cast<QKeyEvent *>(event));
        // KeyDown runs before the tree handles the press; KeyUp as written returns false, so no
        // key event of the tree is kept from it.
        return event->type() == QEvent::KeyRelease && tr_ABC_KeyUp(static_cast<QKeyEvent *>(event));
    }
    if (watched != m_tree->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return tr_ABC_MouseDown(static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        return tr_ABC_MouseMove(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonDblClick:
        // The action runs, yet the double-click still goes on to the tree.
        tr_ABC_DblClick();
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        return tr_ABC_DragOver(static_cast<QDropEvent *>(event));
    case QEvent::DragLeave:
        m_tree->setDropHighlight({});
        return false;
    case QEvent::Drop:
        return tr_ABC_DragDrop(static_cast<QDropEvent *>(event));
    default:
        return false;
    }
}

// Ctrl-clicks and context menus are the handler's alone; a selecting press
// goes on to the tree, which opens and closes branches.
bool LibraryTreeHandlers::tr_ABC_MouseDown(QMouseEvent *event)
{
    // Cleared at each press; NodeClick sets it when the selection completes, so a drag can start
    // only once this press's selection is done.
    gDragReady = false;
    m_pressPos = event->position().toPoint();
    const QString key = m_tree->keyAt(m_pressPos);
    const TreeDragDrop::Press press = m_drag.mouseDown(event->button(), event->modifiers(), key);
    switch (press.action) {
    case TreeDragDrop::Press::None:
        return false;
    case TreeDragDrop::Press::ContextMenu:
        m_tree->selectKey(key);
        // The node under the pointer is selected and clicked first, so the menu acts on it rather
        // than on the earlier selection.
        m_window.NodeClick(key);
        m_window.showTreeContextMenu(event->globalPosition().toPoint());
        return true;
    case TreeDragDrop::Press::ToggleMark:
        toggleTuneFilter(m_library.store(), key, event->modifiers().testFlag(Qt::AltModifier));
        m_window.enableSaveTunesFilter();
        return true;
    case TreeDragDrop::Press::Select:
        m_tree->selectKey(key);
        m_window.NodeClick(key);
        return false;
    }
    return false;
}

// The tree's own dragging of the highlight with a button held is kept
// out: only a click selects.
bool LibraryTreeHandlers::tr_ABC_MouseMove(QMouseEvent *event)
{
    // Manhattan distance from the press point, compared with the platform's drag distance.
    const int moved = (event->position().toPoint() - m_pressPos).manhattanLength();
    if (m_drag.startsDrag(event->buttons(), moved, QApplication::startDragDistance(), gDragReady))
        beginDrag();
    return event->buttons() != Qt::NoButton;
}

void LibraryTreeHandlers::beginDrag()
{
    auto *data = new QMimeData;
    data->setData(tuneMimeType(), m_drag.nodeDrag().toUtf8());
    auto *drag = new QDrag(m_tree);
    drag->setMimeData(data);
    const QModelIndex dragged = m_tree->libraryModel()->indexOf(m_drag.nodeDrag());
    drag->setPixmap(dragged.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16));
    // exec runs until the drop ends or is cancelled, so the highlight is cleared after either
    // outcome.
    drag->exec(Qt::MoveAction);
    m_tree->setDropHighlight({});
}

// A tune of the tree may land where the decisions say; files from the
// desktop anywhere over the tree.
bool LibraryTreeHandlers::tr_ABC_DragOver(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // A tune dragged from another window is refused but still consumed, so the tree's own drag
    // handling never sees it.
    if (data->hasFormat(tuneMimeType()) && !isOwnTuneDrag(data)) {
        event->ignore();
        return true;
    }
    if (data->hasFormat(tuneMimeType())) {
        const QString key = m_tree->keyAt(event->position().toPoint());
        m_tree->setDropHighlight(key);
        // An ignored enter would keep the moves that follow from the tree.
        const bool noDrop = m_drag.dragOver(key) == DragIcon::NoDrop;
        // A move over a no-drop node is ignored, showing the forbidden pointer until the next move
        // over a drop target.
        if (noDrop && event->type() == QEvent::DragMove)
            event->ignore();
        else
            event->acceptProposedAction();
        return true;
    }
    // Neither a tune nor a local file: the event goes on to the tree.
    if (localFiles(data).isEmpty())
        return false;
    event->acceptProposedAction();
    return true;
}

bool LibraryTreeHandlers::tr_ABC_DragDrop(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasFormat(tuneMimeType())) {
        m_tree->setDropHighlight({});
        // A foreign tune is consumed but not accepted, so its source's drag ends with no action.
        if (!isOwnTuneDrag(data))
            return true;
        event->acceptProposedAction();
        // The decision for the node under the pointer becomes a command carried out here.
        m_drops.carryOut(m_drag.drop(m_tree->keyAt(event->position().toPoint())));
        return true;
    }
    const QStringList files = localFiles(data);
    if (files.isEmpty())
        return false;
    event->acceptProposedAction();
    m_drops.openDroppedFiles(files, m_opener);
    return true;
}

// A tune key means something only in the library it was dragged from:
// another window's drag carries no tune of this tree.
bool LibraryTreeHandlers::isOwnTuneDrag(const QMimeData *data) const
{
    // An empty nodeDrag means this tree started no drag, so every tune drop is foreign; otherwise
    // the dragged bytes must match the key exactly.
    return !m_drag.nodeDrag().isEmpty() && QString::fromUtf8(data->data(tuneMimeType())) == m_drag.nodeDrag();
}

// Where the current node stood before a key moves it, seen before the tree
// handles the key; a held key's repeats keep the first press's.
void LibraryTreeHandlers::tr_ABC_KeyDown(QKeyEvent *event)
{
    if (!event->isAutoRepeat())
        m_keyDownKey = m_tree->selectedKey();
}

bool LibraryTreeHandlers::tr_ABC_KeyUp(QKeyEvent *event)
{
    const QString current = m_tree->selectedKey();
    // A release without a recorded press, such as a key already held when focus arrived, counts as
    // no move.
    const bool moved = m_keyDownKey && *m_keyDownKey != current;
    // Only a real release clears the stored key; repeats keep it for the next release.
    if (!event->isAutoRepeat())
        m_keyDownKey.reset();
    if (selectsOnKeyRelease(event->key(), event->modifiers(), event->isAutoRepeat(), moved))
        m_window.SimulerNodeClick(current);
    return false;
}

void LibraryTreeHandlers::tr_ABC_DblClick()
{
    // The setting defaults to "0" when unset; doubleClickAction weighs it with the current tune
    // gKTuneCur.
    const QString setting = generalSetting(QStringLiteral("DblClcIdx"), QStringLiteral("0"));
    switch (doubleClickAction(gKTuneCur, setting)) {
    case DoubleClickAction::None:
        return;
    case DoubleClickAction::Play:
        m_window.mnu_playTune_Click();
        return;
    case DoubleClickAction::Edit:
        m_window.editCurrentTune();
        return;
    case DoubleClickAction::AddToList:
        m_window.addCurrentTuneToList();
        return;
    }
}
