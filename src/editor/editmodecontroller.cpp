/*
 * Turns the main window's edit commands into EditSession calls and drives the delayed score
 * refresh. The constructor connects the editor's textChanged to txt_ABC_Change, which restarts a
 * single-shot timer. A burst of keystrokes less than kScoreRefreshDelay apart therefore ends in
 * one requestScoreRefresh. New tunes and files come from NewTunes and are then selected through
 * the view.
 */
#include "editor/editmodecontroller.h"

#include "app/general.h"
#include "app/prompter.h"
#include "editor/abceditor.h"
#include "editor/editmodeview.h"
#include "editor/tunetemplates.h"
#include "library/filesaving.h"
#include "score/scorerefresh.h"

EditModeController::EditModeController(Library &library, LibraryModel &model, AbcEditor &editor,
                                       EditModeView &view, FileSaving &saving, QObject *parent)
    : QObject(parent),
      m_editor(editor),
      m_view(view),
      m_saving(saving),
      m_session(library, model, editor, view, saving),
      m_newTunes(library, saving)
{
    // Single shot, so each start() on a change pushes the timeout back instead of queuing more
    // refreshes.
    m_scoreRefresh.setSingleShot(true);
    m_scoreRefresh.setInterval(kScoreRefreshDelay);
    connect(&m_scoreRefresh, &QTimer::timeout, this, [] { requestScoreRefresh(); });
    connect(&m_editor, &QPlainTextEdit::textChanged, this, &EditModeController::txt_ABC_Change);
}

void EditModeController::tb_edit_ButtonClick(const QString &key)
{
    if (key == u"abcedit")
        m_session.enter();
    else if (key == u"ok")
        m_session.validate();
    else if (key == u"cancel")
        m_session.cancel();
    else if (key == u"domodel")
        saveAsTemplate();
}

void EditModeController::tb_edit_ButtonMenuClick(const QString &key)
{
    if (key != u"validsave" && key != u"validsavequit")
        return;
    if (!m_session.validate())
        return;
    m_saving.FichierEnregistrer(gKFileCur);
    if (key == u"validsave")
        m_session.enter();
}

void EditModeController::bt_undo_Click()
{
    m_session.undo();
}

void EditModeController::lst_Mdl_Click(int index, const QString &name)
{
    // Index 0 is the list's title and is ignored, and outside edit mode a click does nothing.
    if (index >= 1 && isEditing())
        TuneTemplates::useInEditor(m_editor, name);
}

// Typing never waits for the score: the refresh starts once typing pauses.
void EditModeController::txt_ABC_Change()
{
    // The refresh is skipped while edit events are off or the score is paused, but the change is
    // still recorded in the session.
    if (gEditEventsOn && !m_view.isScorePaused())
        m_scoreRefresh.start();
    m_session.recordChange();
}

void EditModeController::saveAsTemplate()
{
    if (const std::optional<QString> name = TuneTemplates::saveFromEditor(m_editor.Text()))
        m_view.addTemplateName(*name);
}

void EditModeController::CreateNewTune()
{
    const Result<QString> key = m_newTunes.AddNewTune(gKFileCur, true);
    if (!key) {
        Prompter::instance().errorReport(QStringLiteral("CreateNewTune"), key.error());
        return;
    }
    // Selecting the new tune first sets gKTuneCur to it before edit mode is entered.
    m_view.SimulerNodeClick(*key);
    tb_edit_ButtonClick(QStringLiteral("abcedit"));
}

void EditModeController::createNewFile()
{
    m_view.hideTrashPanel();
    const Result<QString> key = m_newTunes.createNewFile();
    if (!key) {
        Prompter::instance().errorReport(QStringLiteral("createNewFile"), key.error());
        return;
    }
    m_view.SimulerNodeClick(*key);
}
