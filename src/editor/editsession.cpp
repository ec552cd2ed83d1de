/*
 * Runs one edit session on the editor. enter records what is edited and the text at the start,
 * unlocks the editor, greys the rest of the tree and starts the recovery timer. cancel, drop and
 * an accepted validate each end through leave, which relocks the editor and reverses those steps.
 * Whether a tune or a file header is edited is fixed at enter by whether m_kTune is empty, so
 * enter must run first. m_flagUndo is set while this code writes the editor text itself, so
 * recordChange ignores those writes.
 */
#include "editor/editsession.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "editor/abceditor.h"
#include "editor/editmodecontrols.h"
#include "editor/editmodeview.h"
#include "editor/recoveryfile.h"
#include "library/filesaving.h"
#include "library/headerrebuild.h"
#include "library/library.h"
#include "library/librarymodel.h"
#include "player/editkeyboard.h"
#include "player/midierrorbox.h"
#include "search/showdoublons.h"
#include "texttools/toolswindowclose.h"

namespace {

bool beginsWithReference(const QString &text)
{
    // Leading spaces are skipped, then "X:" must follow: "  X:1" passes, while "x:1" and a text
    // starting with a line end do not.
    qsizetype at = 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    return QStringView(text).mid(at).startsWith(QLatin1String("X:"));
}

void warn(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

} // namespace

EditSession::EditSession(Library &library, LibraryModel &model, AbcEditor &editor,
                         EditModeView &view, FileSaving &saving)
    : m_library(library), m_model(model), m_editor(editor), m_view(view), m_saving(saving)
{
    // With 10000 ms, the recovery file is rewritten about every ten seconds while the timer runs.
    m_recoveryTimer.setInterval(kRecoveryInterval);
    QObject::connect(&m_recoveryTimer, &QTimer::timeout, [this] { tm_RecoverTune_Timer(); });
}

bool EditSession::isEditing() const
{
    return !m_editor.isLocked();
}

void EditSession::enter()
{
    // The keys are copied here; later changes to the current tune or file do not change what this
    // session edits.
    m_kTune = gKTuneCur;
    m_kFile = gKFileCur;
    closeToolsWindow();
    // The drone goes off before the keyboard's output opens.
    m_view.applyControls(EditModeControls::entering(isTuneEdited()));
    if (isTuneEdited()) {
        // A failure to open the output is shown, but editing still starts.
        if (const int opened = openEditKeyboardOutput(); opened != 0)
            DisplayErrMidi(opened, QStringLiteral("Context: Edit ABC file > midiOutOpen"));
    }
    m_editor.setLocked(false);
    m_editor.setFocus();
    expandEditedNode();
    // The starting text is both the bottom of the undo stack and what confirmCancel compares
    // against.
    m_textAtStart = m_editor.Text();
    m_undo.startEditing(m_textAtStart);
    m_model.greyForEditing(editedGroupKeys());
    m_recoveryTimer.start();
}

// The groups of the edited tune (one when it has no body), or the file's
// header group.
QStringList EditSession::editedGroupKeys() const
{
    const LibraryNode *edited = m_library.store().node(isTuneEdited() ? m_kTune : m_kFile);
    if (!edited)
        return {};
    // For a header, the file node's first child is its header group; a file without children greys
    // nothing.
    if (!isTuneEdited())
        return edited->firstChild() ? QStringList{edited->firstChild()->key} : QStringList{};
    QStringList keys;
    for (const auto &group : edited->children)
        keys.append(group->key);
    return keys;
}

void EditSession::expandEditedNode()
{
    NodeStore &store = m_library.store();
    LibraryNode *edited = store.node(isTuneEdited() ? m_kTune : m_kFile);
    // For a header, the file's first child is expanded rather than the file node itself.
    if (edited && !isTuneEdited())
        edited = edited->firstChild();
    if (edited)
        store.setExpanded(edited, true);
}

bool EditSession::cancel()
{
    // On No or Cancel the editor stays in edit mode with its text.
    if (!confirmCancel())
        return false;
    drop();
    return true;
}

void EditSession::drop()
{
    // The tools window and the keyboard output close before the library text is reloaded, and the
    // editor is relocked last.
    closeToolsWindow();
    closeEditKeyboardOutput();
    reloadFromTree();
    leave(false);
}

// Any text other than the one of entering is a change that would be lost,
// also after undoing to the bottom of the stack and typing again.
bool EditSession::confirmCancel()
{
    if (m_editor.Text() == m_textAtStart)
        return true;
    return Prompter::instance().message(GetLangString("Msg", "<exitEdit>"),
                                        Prompter::Buttons::YesNoCancel, Prompter::Icon::Question)
           == Prompter::Answer::Yes;
}

void EditSession::reloadFromTree()
{
    const Result<QString> text = isTuneEdited() ? m_library.GetStringTune(m_kTune)
                                                : m_library.GetStringHdrFile(m_kFile);
    // recordChange skips while m_flagUndo is set, so the reloaded text is not recorded as an edit.
    m_flagUndo = true;
    // A failed read leaves the editor empty.
    m_editor.setText(text ? *text : QString());
    m_editor.ColorerABC(true);
    m_flagUndo = false;
}

bool EditSession::validate()
{
    const bool accepted = isTuneEdited() ? validateTune() : validateHeader();
    if (accepted)
        leave(true);
    return accepted;
}

bool EditSession::validateTune()
{
    QString text = m_editor.Text();
    if (!beginsWithReference(text)) {
        warn(GetLangString("Msg", "<Xmissing>"));
        return false;
    }
    // The text is stored back into the library under file m_kFile and tune key m_kTune.
    const Result<QString> rebuilt = m_library.AddStringTune(text, m_kFile, false, m_kTune, false);
    if (!rebuilt) {
        Prompter::instance().errorReport(QStringLiteral("tb_edit_ButtonClick"), rebuilt.error());
        return false;
    }
    closeToolsWindow();
    closeEditKeyboardOutput();
    LibraryNode *tune = m_library.store().node(m_kTune);
    // Only after a successful rebuild does the node get the "tunem" image; the title shown is read
    // from the rebuilt node.
    m_library.store().setImage(tune, QStringLiteral("tunem"));
    stopPlayer();
    m_view.setTuneTitle(tune->text);
    ShowDoublonsX(m_kFile, false);
    return true;
}

bool EditSession::validateHeader()
{
    const Status rebuilt = replaceFileHeader(m_library, m_kFile, m_editor.Text());
    if (!rebuilt)
        Prompter::instance().errorReport(QStringLiteral("tb_edit_ButtonClick"), rebuilt.error());
    return rebuilt.ok();
}

void EditSession::leave(bool validated)
{
    // The timer stops before the recovery file is deleted, so no later tick writes it again.
    m_editor.setLocked(true);
    m_model.endGreying();
    m_view.applyControls(EditModeControls::leaving());
    m_undo.stopEditing();
    // Only a validated session marks the file modified.
    if (validated)
        m_saving.SetFlagModifFile(m_kFile);
    m_recoveryTimer.stop();
    deleteRecoverTune();
    m_view.focusTree();
}

void EditSession::recordChange()
{
    // When the record call returns false, the undo button keeps its state.
    if (!m_flagUndo && m_undo.record(m_editor.Text()))
        setUndoEnabled(true);
}

void EditSession::undo()
{
    const QString older = m_undo.undo();
    // An empty older text means nothing is left to undo: the button is disabled and the editor
    // text stays as it is.
    if (older.isEmpty()) {
        setUndoEnabled(false);
    } else {
        const int caret = m_editor.SelStart();
        m_flagUndo = true;
        m_editor.setText(older);
        m_editor.ColorerABC(true);
        // The caret keeps its offset, clamped to the restored text; a caret at 50 in an older text
        // of 30 characters lands at 30.
        m_editor.setSelStart(std::min<int>(caret, int(older.size())));
        m_flagUndo = false;
    }
    m_editor.setFocus();
}

void EditSession::setUndoEnabled(bool enabled)
{
    m_view.applyControls({{QStringLiteral("bt_undo"), ControlState::Property::Enabled, enabled}});
}

// Only an edit in progress has anything to recover.
void EditSession::tm_RecoverTune_Timer()
{
    if (isEditing())
        writeRecoverTune(m_editor.Text());
}
