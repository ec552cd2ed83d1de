#pragma once

#include <QString>
#include <QStringList>

// The editor's own undo: whole copies of the text, newest first. Outside
// edit mode it has one empty slot and records nothing; in edit mode ten
// slots, the text of the moment of entering first. The empty text marks a
// free slot, so an empty editor text is never recorded.
class UndoStack
{
public:
    static constexpr int kEditSlots = 10;

    UndoStack();

    void startEditing(const QString &text);
    void stopEditing();

    // Records the editor text as the newest; true when recorded. Nothing is
    // recorded in view mode, for an empty text, or for the newest text again
    // (a change of formatting only).
    bool record(const QString &text);
    // Drops the newest text and returns the one that becomes the newest;
    // empty when nothing older was recorded.
    QString undo();

    // The newest text and those before it; empty slots included.
    const QStringList &entries() const { return m_slots; }

private:
    QStringList m_slots;
};
