#pragma once

#include "editor/undostack.h"

#include <QString>
#include <QStringList>
#include <QTimer>

class AbcEditor;
class EditModeView;
class FileSaving;
class Library;
class LibraryModel;

// Edit mode of the editor txt_ABC: the tune gKTuneCur, or the header of the
// file gKFileCur when no tune is current, is typed in the editor while the
// rest of the library is frozen and greyed, then validated into the library
// or thrown away. Edit mode is on exactly while the editor is unlocked.
class EditSession
{
public:
    static constexpr int kRecoveryInterval = 10000;

    EditSession(Library &library, LibraryModel &model, AbcEditor &editor, EditModeView &view,
                FileSaving &saving);

    bool isEditing() const;
    void enter();
    // Asks first when the text differs from the text at entering; true when
    // edit mode ended.
    bool cancel();
    // Ends edit mode without a question: the editor shows the library's
    // text again (a shut-down the user confirmed).
    void drop();
    // Rebuilds the tune or the header from the editor text and marks the
    // file modified; true when accepted. A tune text must begin with "X:"
    // after spaces; a failed rebuild is reported. Either refusal keeps edit
    // mode with the typed text.
    bool validate();

    // Records the editor text after a change, unless an undo is writing it.
    void recordChange();
    // Puts back the text before the last recorded change, keeping the caret.
    void undo();
    const UndoStack &undoStack() const { return m_undo; }

    // The recovery timer's handler: writes the editor text to the recovery file.
    void tm_RecoverTune_Timer();
    const QTimer &recoveryTimer() const { return m_recoveryTimer; }

private:
    bool isTuneEdited() const { return !m_kTune.isEmpty(); }
    QStringList editedGroupKeys() const;
    void expandEditedNode();
    bool confirmCancel();
    void reloadFromTree();
    bool validateTune();
    bool validateHeader();
    void leave(bool validated);
    void setUndoEnabled(bool enabled);

    Library &m_library;
    LibraryModel &m_model;
    AbcEditor &m_editor;
    EditModeView &m_view;
    FileSaving &m_saving;
    UndoStack m_undo;
    QTimer m_recoveryTimer;
    QString m_kTune;
    QString m_kFile;
    QString m_textAtStart;
    bool m_flagUndo = false;
};
