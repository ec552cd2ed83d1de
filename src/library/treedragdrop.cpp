/*
 * Decides the tree's mouse and drag actions from node keys alone, matched by substrings such as
 * "_tune" or "hdr". mouseDown records the tune to drag and the Alt-only add-as-part flag;
 * startsDrag and dragOver read them; drop takes the key, so each drag yields one decision.
 */
#include "library/treedragdrop.h"

#include "library/library.h"
#include "platform/numbers.h"

namespace {

bool holds(const QString &key, const char *part)
{
    return key.contains(QLatin1String(part));
}

// Only Shift, Ctrl and Alt count, as the tree's Shift argument gave them.
Qt::KeyboardModifiers shiftState(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

} // namespace

TreeDragDrop::Press TreeDragDrop::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                            const QString &keyAt)
{
    if (button == Qt::RightButton)
        return {keyAt.isEmpty() ? Press::None : Press::ContextMenu, keyAt, DragIcon::Unchanged};
    if (modifiers & Qt::ControlModifier)
        return {keyAt.isEmpty() ? Press::None : Press::ToggleMark, keyAt, DragIcon::Unchanged};
    // Set before the empty-key check, so a plain Alt press on empty space still sets it; right and
    // Ctrl presses return earlier and leave it as it was.
    m_flagAddAsPart = shiftState(modifiers) == Qt::AltModifier;
    if (keyAt.isEmpty())
        return {};
    // Checked before "_tune", so a tune key under "_file0" is selected but not prepared for
    // dragging.
    if (holds(keyAt, "_file0") || holds(keyAt, "_hdrTune") || holds(keyAt, "_bdyTune")) {
        m_nodeDrag.clear();
        return {Press::Select, keyAt, DragIcon::Unchanged};
    }
    if (holds(keyAt, "_tune")) {
        m_nodeDrag = keyAt;
        return {Press::Select, keyAt, DragIcon::Tune};
    }
    m_nodeDrag.clear();
    return {Press::Select, keyAt, DragIcon::NoDrop};
}

bool TreeDragDrop::startsDrag(Qt::MouseButtons buttons, int distance, int startDistance, bool dragReady) const
{
    // All four must hold: left button alone, a prepared tune, the view ready, and the pointer
    // moved at least startDistance.
    return buttons == Qt::LeftButton && !m_nodeDrag.isEmpty() && dragReady && distance >= startDistance;
}

DragIcon TreeDragDrop::dragOver(const QString &keyAt) const
{
    if (m_nodeDrag.isEmpty() || keyAt.isEmpty())
        return DragIcon::Unchanged;
    // Only the root and file headers show NoDrop here.
    return keyAt == u"abc" || holds(keyAt, "_hdrFile") ? DragIcon::NoDrop : DragIcon::Tune;
}

TreeDragDrop::Drop TreeDragDrop::drop(const QString &keyAt)
{
    // Clearing the key first makes every return below end the drag.
    const QString source = std::exchange(m_nodeDrag, QString());
    // Refuses a drop on the tune itself or on a node below it, e.g. source "k_tune3" onto
    // "k_tune3_bdyTune".
    if (source.isEmpty() || isRefusedTarget(keyAt) || keyAt == source || keyAt.startsWith(source + u'_'))
        return {};
    if (holds(keyAt, "_file0"))
        return {Drop::ToTrash, source, keyAt, {}};
    if (!m_flagAddAsPart)
        return {Drop::Move, source, keyAt, {}};
    // The flag is cleared only once a drop adds a part.
    m_flagAddAsPart = false;
    // A file node or body group holds no tune to add the part to.
    const QString targetTune = Library::GetKtune(keyAt);
    if (targetTune.isEmpty())
        return {};
    return {Drop::AddPart, source, keyAt, targetTune};
}

// The root, and every header group and header line, of files and tunes.
bool TreeDragDrop::isRefusedTarget(const QString &target) const
{
    // Substring tests, so any key containing "abc" or "hdr" is refused.
    return target.isEmpty() || holds(target, "abc") || holds(target, "hdr");
}

DoubleClickAction doubleClickAction(const QString &kTuneCur, const QString &dblClcIdx)
{
    if (kTuneCur.isEmpty())
        return DoubleClickAction::None;
    switch (int(Val(dblClcIdx))) {
    case 0:
        return DoubleClickAction::Play;
    case 1:
        return DoubleClickAction::Edit;
    case 2:
        return DoubleClickAction::AddToList;
    // Values outside 0 to 2 do nothing.
    default:
        return DoubleClickAction::None;
    }
}

bool selectsOnKeyRelease(int key, Qt::KeyboardModifiers modifiers, bool isAutoRepeat, bool movedCurrent)
{
    const bool upOrDown = key == Qt::Key_Up || key == Qt::Key_Down;
    // Up released with Shift held, or any auto-repeat release, gives false.
    return (upOrDown || movedCurrent) && shiftState(modifiers) == Qt::NoModifier && !isAutoRepeat;
}
