#pragma once

#include <QString>
#include <Qt>

// The picture a dragged tune shows over a node.
enum class DragIcon { Unchanged, Tune, NoDrop };

// The tree's drag-and-drop decisions, from node keys and mouse state alone:
// the view's handlers ask, then carry out. It keeps the tune prepared for
// dragging and whether the drop adds it as a part (Alt alone at the press).
class TreeDragDrop
{
public:
    struct Press
    {
        enum Action { None, ContextMenu, ToggleMark, Select } action = None;
        QString key;                          // the node under the pointer
        DragIcon icon = DragIcon::Unchanged;
    };

    struct Drop
    {
        enum Action { Refused, ToTrash, Move, AddPart } action = Refused;
        QString source;                       // the dragged tune
        QString target;                       // the node dropped on
        QString targetTune;                   // AddPart: the tune that target belongs to
    };

    // A mouse-down on node keyAt (empty over empty space). The right button
    // opens a context menu, Ctrl toggles marks without selecting, any other
    // press selects and prepares a tune outside the trash for dragging.
    Press mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QString &keyAt);
    // A move with the left button alone, moved by distance since the press.
    bool startsDrag(Qt::MouseButtons buttons, int distance, int startDistance, bool dragReady) const;
    // The picture over node keyAt while a tune is dragged.
    DragIcon dragOver(const QString &keyAt) const;
    // The drop on node keyAt; every drop ends the drag.
    Drop drop(const QString &keyAt);

    const QString &nodeDrag() const { return m_nodeDrag; }
    bool flagAddAsPart() const { return m_flagAddAsPart; }

private:
    bool isRefusedTarget(const QString &target) const;

    QString m_nodeDrag;
    bool m_flagAddAsPart = false;
};

// What a double-click on the tree does, by [General] DblClcIdx.
enum class DoubleClickAction { None, Play, Edit, AddToList };
DoubleClickAction doubleClickAction(const QString &kTuneCur, const QString &dblClcIdx);

// A key released with no Shift, Ctrl or Alt selects the tree's current
// node when it moved it (Home, End, the page keys, a first letter, Left to
// the parent), and Up or Down always; the releases that a held key repeats
// do not, so the highlight moves smoothly and the node where the key stops
// is selected.
bool selectsOnKeyRelease(int key, Qt::KeyboardModifiers modifiers, bool isAutoRepeat, bool movedCurrent);
