#pragma once

#include "editor/editsession.h"
#include "library/newtunes.h"

#include <QObject>
#include <QTimer>

// The editing commands of the main window: the edit toolbar tb_edit and its
// drop-down items, the undo button, the template list, the new tune and new
// file commands, and the editor's change event. f_main forwards to it.
class EditModeController : public QObject
{
    Q_OBJECT

public:
    // Keystrokes closer together than this make one score refresh.
    static constexpr int kScoreRefreshDelay = 300;

    EditModeController(Library &library, LibraryModel &model, AbcEditor &editor,
                       EditModeView &view, FileSaving &saving, QObject *parent = nullptr);

    EditSession &session() { return m_session; }
    bool isEditing() const { return m_session.isEditing(); }

    // "abcedit", "ok", "cancel" or "domodel"; other keys do nothing.
    void tb_edit_ButtonClick(const QString &key);
    // "validsave" or "validsavequit": validate, then save the current file;
    // "validsave" then edits again. Nothing is saved when the validation was refused.
    void tb_edit_ButtonMenuClick(const QString &key);
    void bt_undo_Click();
    // Item index of the template list lst_Mdl; item 0 is its title.
    void lst_Mdl_Click(int index, const QString &name);

    // A tune from the default template in the current file, opened in edit mode.
    void CreateNewTune();
    void createNewFile();

    // The editor's change event.
    void txt_ABC_Change();
    const QTimer &scoreRefreshTimer() const { return m_scoreRefresh; }

private:
    void saveAsTemplate();

    AbcEditor &m_editor;
    EditModeView &m_view;
    FileSaving &m_saving;
    EditSession m_session;
    NewTunes m_newTunes;
    QTimer m_scoreRefresh;
};
