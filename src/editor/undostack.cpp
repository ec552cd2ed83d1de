/*
 * Keeps a list whose length startEditing or stopEditing sets: record drops the oldest and
 * prepends, undo drops the newest and appends an empty slot.
 */
#include "editor/undostack.h"

UndoStack::UndoStack()
{
    stopEditing();
}

void UndoStack::startEditing(const QString &text)
{
    m_slots = QStringList(kEditSlots, QString());
    m_slots[0] = text;
}

void UndoStack::stopEditing()
{
    m_slots = QStringList{QString()};
}

bool UndoStack::record(const QString &text)
{
    // One slot means view mode.
    if (text.isEmpty() || m_slots.size() == 1 || text == m_slots.first())
        return false;
    m_slots.removeLast();
    m_slots.prepend(text);
    return true;
}

QString UndoStack::undo()
{
    m_slots.removeFirst();
    m_slots.append(QString());
    return m_slots.first();
}
