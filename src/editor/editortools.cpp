/*
 * Turns the editor's key, mouse and right-click events into editing actions, and runs the tool
 * buttons the main window connects to it. One event filter watches both the editor and its
 * viewport. A key press first goes to editorKeyAction through txt_ABC_KeyDown, and only a key that
 * rule passes on can reach the bracket closing in txt_ABC_KeyPress. Key releases and left clicks
 * redraw the one-line score, and a right click sets up and shows the popup. Edit mode is read from
 * the editor's lock on every call, and work that needs the main window goes through
 * EditorToolsHost.
 */
#include "editor/editortools.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "editor/abceditor.h"
#include "editor/abchelp.h"
#include "editor/barmarkers.h"
#include "editor/commentlines.h"
#include "editor/contexthelp.h"
#include "editor/editorkeys.h"
#include "editor/fp_inser.h"
#include "editor/linetune.h"
#include "options/editoroptions.h"
#include "player/playcurrenttune.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

// Ini section that holds the CloseBrackets setting and the ToucheProgr keys.
const QString kEditorSection = u"Editeur"_s;
// Colour set at the caret before a typed character or a programmable key's text goes in.
const QColor kTypingColour(255, 0, 0);

// Indexes into the popup's action list, separators included: 3 and 5 are separators, so the menu
// holds seven actions and TuneTools is the last one.
enum PopupItem { Cut = 0, Copy = 1, Paste = 2, AbcHelp = 4, TuneTools = 6 };

// True only for a Yes answer; any other answer counts as no.
bool isYes(const QString &question)
{
    return Prompter::instance().message(question, Prompter::Buttons::YesNo,
                                        Prompter::Icon::Question)
        == Prompter::Answer::Yes;
}

// Ini key for a programmable key index; for example, index 3 gives "ToucheProgr3".
QString programmableKeyName(int index)
{
    return u"ToucheProgr"_s + QString::number(index);
}

// True for text made only of spaces, and also for empty text, since all_of over an empty range is
// true.
bool isBlank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; });
}

} // namespace

// The object is parented to the editor, so it lives exactly as long as the editor does. Key events
// arrive at the editor, while mouse and context-menu events arrive at its viewport, so both need
// the filter. Caret moves and selection changes both feed the line:column signal.
EditorTools::EditorTools(AbcEditor *txt_ABC, QMenu *pop_ABC, EditorToolsHost &host, fp_inser &autoText)
    : QObject(txt_ABC)
    , m_editor(txt_ABC)
    , m_host(host)
    , m_autoText(autoText)
    , m_popup(pop_ABC)
{
    connectPopup();
    m_editor->installEventFilter(this);
    m_editor->viewport()->installEventFilter(this);
    connect(m_editor, &AbcEditor::cursorPositionChanged, this, &EditorTools::txt_ABC_SelChange);
    connect(m_editor, &AbcEditor::selectionChanged, this, &EditorTools::txt_ABC_SelChange);
}

void EditorTools::connectPopup()
{
    // Each action, separators included, is connected with its own index, so pop_ABC_item_Click can
    // switch on it. Only the help item starts enabled; a right click sets the real states.
    m_popupItems = m_popup->actions();
    Q_ASSERT(m_popupItems.size() == TuneTools + 1);
    for (int index = 0; index < m_popupItems.size(); ++index) {
        connect(m_popupItems.at(index), &QAction::triggered, this, [this, index] { pop_ABC_item_Click(index); });
        m_popupItems.at(index)->setEnabled(index == AbcHelp);
    }
}

bool EditorTools::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor)
        return filterKey(event);
    if (watched == m_editor->viewport())
        return filterViewport(event);
    return false;
}

bool EditorTools::filterKey(QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        // A held key follows the caret once, when it is let go.
        if (auto *key = static_cast<QKeyEvent *>(event); !key->isAutoRepeat())
            txt_ABC_KeyUp(key->key());
        return false;
    }
    // Only key presses and shortcut overrides go further; every other event reaches the editor
    // untouched.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // The editor's own keys win over the main window's shortcuts.
        const EditorKeyContext context{isEditMode(), !gKTuneCur.isEmpty()};
        // Accepting the override makes Qt deliver the key to the editor as a KeyPress instead of
        // firing the window shortcut. Returning false lets that delivery happen.
        if (editorKeyAction(key->key(), key->modifiers(), context) != EditorKeyAction::PassOn)
            event->accept();
        return false;
    }
    // A handled key is swallowed. Otherwise a single printable character may still be taken by
    // bracket closing. Text of several characters, control characters and keys without text always
    // reach the editor.
    if (txt_ABC_KeyDown(key->key(), key->modifiers()))
        return true;
    const QString typed = key->text();
    return typed.size() == 1 && typed.at(0).isPrint() && txt_ABC_KeyPress(typed.at(0));
}

bool EditorTools::filterViewport(QEvent *event)
{
    // The editor's own context menu never shows; the popup opens on right-button release instead.
    if (event->type() == QEvent::ContextMenu)
        return true;
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() == Qt::LeftButton)
        txt_ABC_Click();
    else
        txt_ABC_MouseUp(mouse->button(), mouse->position().toPoint());
    // The release always goes on to the editor, so its own click handling still runs.
    return false;
}

bool EditorTools::isEditMode() const
{
    return !m_editor->isLocked();
}

bool EditorTools::txt_ABC_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Every action swallows the key by returning true, except PassOn and EnterLine; enterLine
    // decides for itself.
    switch (editorKeyAction(key, modifiers, {isEditMode(), !gKTuneCur.isEmpty()})) {
    case EditorKeyAction::PassOn:
        return false;
    case EditorKeyAction::SelectAll:
        selectAll();
        return true;
    case EditorKeyAction::AskToEdit:
        askToEdit();
        return true;
    case EditorKeyAction::PastePlain:
        pastePlain();
        return true;
    case EditorKeyAction::Undo:
        m_host.undoStep();
        return true;
    case EditorKeyAction::DefineAutoText:
        m_autoText.def_Insertion(*m_editor);
        return true;
    case EditorKeyAction::ExpandAutoText:
        m_autoText.insertion_auto(*m_editor);
        m_editor->ColorerABC(true);
        return true;
    case EditorKeyAction::EnterLine:
        return enterLine(modifiers);
    case EditorKeyAction::InsertBarMarker:
        insertBarMarker();
        return true;
    case EditorKeyAction::RenumberBars:
        NumeroterMesures();
        return true;
    case EditorKeyAction::PlayTune:
        playOrStopCurrentTune();
        return true;
    }
    // Reached only for a value outside the enum; the key then goes on to the editor.
    return false;
}

bool EditorTools::enterLine(Qt::KeyboardModifiers modifiers)
{
    // When the caret sits right after a CR LF and past position 1, "%" goes in first. Enter then
    // breaks the line after it, so the line left behind holds "%" instead of being empty.
    if (needsPercentBeforeEnter(m_editor->Text(), m_editor->SelStart()))
        m_editor->setSelText(u"%"_s);
    // Qt makes Shift+Enter a line separator inside the line, which no ABC
    // text may hold: every Enter is a line end.
    if (!modifiers.testFlag(Qt::ShiftModifier))
        return false;
    // Shift+Enter is replaced here by a CR LF and swallowed; a plain Enter returned false above
    // and the editor inserts its own line end.
    m_editor->setSelText(u"\r\n"_s);
    return true;
}

void EditorTools::selectAll()
{
    // Selects from offset 0 over the whole text length; an empty text gives an empty selection.
    m_editor->setSelStart(0);
    m_editor->setSelLength(int(m_editor->Text().size()));
}

void EditorTools::askToEdit()
{
    // Editing starts only on Yes; the key that asked is swallowed either way.
    if (isYes(GetLangString(u"Msg"_s, u"<noedit>"_s)))
        m_host.startEditing();
}

void EditorTools::pastePlain()
{
    // Only the clipboard's plain text goes in, so any formatting is dropped; colouring and the
    // score are then redone.
    m_editor->setSelText(QApplication::clipboard()->text());
    recolourAndRefresh();
}

void EditorTools::insertBarMarker()
{
    // The selection is replaced by what barMarkerInsertion computes for the selection's end. Every
    // marker is then renumbered, so the new one gets its bar number.
    const int selectionEnd = m_editor->SelStart() + m_editor->SelLength();
    m_editor->setSelText(barMarkerInsertion(m_editor->Text(), selectionEnd));
    NumeroterMesures();
}

bool EditorTools::txt_ABC_KeyPress(QChar typed)
{
    if (!isEditMode())
        return false;
    const int length = int(m_editor->Text().size());
    // There is no bracket closing in an empty text or when the whole text is selected; the
    // character then goes in as the editor types it.
    if (length == 0 || m_editor->SelLength() >= length)
        return false;
    // The typing colour is set for every character that reaches this point, bracket or not.
    giveTypingStyle();
    const QString pair = closingPair(typed);
    // Without an ini file the setting counts as on, and the stored default is also "1".
    const bool closes = !pair.isEmpty()
        && isBracketClosingOn(gIni ? gIni->getValue(kEditorSection, u"CloseBrackets"_s, u"1"_s) : u"1"_s);
    if (!closes)
        return false;
    typeBracketPair(pair);
    return true;
}

void EditorTools::typeBracketPair(const QString &pair)
{
    m_editor->setSelText(pair);
    // After the pair is inserted the caret stands past its last character; moving back one puts a
    // two-character pair's caret between its two halves.
    m_editor->setSelStart(m_editor->SelStart() - 1);
}

void EditorTools::giveTypingStyle()
{
    // Both flags are set back to true afterwards, whatever they were before.
    gColoringOn = false;
    gEditEventsOn = false;
    m_editor->setSelColor(kTypingColour);
    gColoringOn = true;
    gEditEventsOn = true;
}

void EditorTools::txt_ABC_SelChange()
{
    // Skipped while bt_comment_Click rewrites lines with gSelChangeOn cleared.
    if (!gSelChangeOn)
        return;
    const int line = m_editor->caretLine();
    // Columns count from 1: the caret offset minus the line's start offset, plus 1. For example, a
    // line starting at 20 with the caret at 23 gives column 4.
    const int column = m_editor->SelStart() - m_editor->lineIndex(line) + 1;
    // The caret line counts from 0, so 1 is added; the third line at column 4 gives "3:4".
    emit lineColumnChanged(QString::number(line + 1) + u':' + QString::number(column));
}

void EditorTools::txt_ABC_KeyUp(int key)
{
    if (isCaretKey(key))
        followCaretLine();
}

void EditorTools::txt_ABC_Click()
{
    followCaretLine();
}

void EditorTools::followCaretLine()
{
    // The score is redrawn only in edit mode, and only when it shows the caret's line alone.
    if (isEditMode() && m_host.scoreShowsCaretLine())
        m_host.refreshScore();
}

void EditorTools::txt_ABC_MouseUp(Qt::MouseButton button, const QPoint &viewportPoint)
{
    // The popup only appears while a tune is current.
    if (button != Qt::RightButton || gKTuneCur.isEmpty())
        return;
    const int position = m_editor->charFromPos(viewportPoint);
    // Example: with a selection starting at 10 of length 5, a click at 12 or at 15 keeps it, while
    // a click at 16 moves the caret there and drops the selection.
    if (!rightClickKeepsSelection(position, m_editor->SelStart(), m_editor->SelLength()))
        m_editor->setSelStart(position);
    const bool hasSelection = m_editor->SelLength() > 0;
    // Paste needs text on the clipboard; a null mimeData counts as nothing to paste.
    const bool canPaste = QApplication::clipboard()->mimeData() && QApplication::clipboard()->mimeData()->hasText();
    m_popupItems[Copy]->setEnabled(hasSelection);
    // Copy and help also work in view mode; Cut, Paste and the tune tools need edit mode.
    m_popupItems[Cut]->setEnabled(isEditMode() && hasSelection);
    m_popupItems[Paste]->setEnabled(isEditMode() && canPaste);
    m_popupItems[TuneTools]->setEnabled(isEditMode());
    m_popupItems[AbcHelp]->setEnabled(true);
    // The click point is in viewport coordinates, so it is mapped to screen coordinates for the
    // popup.
    m_popup->popup(m_editor->viewport()->mapToGlobal(viewportPoint));
}

void EditorTools::pop_ABC_item_Click(int index)
{
    // Indexes 3 and 5 are separators and match no case.
    switch (index) {
    case Cut:
        cutSelection();
        break;
    case Copy:
        copySelection();
        break;
    case Paste:
        pastePlain();
        break;
    case AbcHelp:
        showContextHelp();
        break;
    case TuneTools:
        m_host.openTuneTools();
        break;
    }
}

void EditorTools::copySelection()
{
    // The clipboard is cleared, then set to the selection's plain text.
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(m_editor->SelText());
}

void EditorTools::cutSelection()
{
    // The copy runs before the deletion; deleting first would leave no selection to copy.
    copySelection();
    m_editor->setSelText(QString());
    recolourAndRefresh();
}

void EditorTools::recolourAndRefresh()
{
    m_editor->ColorerABC(true);
    m_host.refreshScore();
}

void EditorTools::bt_edit_Click(int index)
{
    // Indexes outside kQuickInserts, and view mode, do nothing. For example, index 3 replaces the
    // selection with ":||:".
    if (index < 0 || index >= int(kQuickInserts.size()) || !isEditMode())
        return;
    m_editor->setFocus();
    m_editor->setSelText(QString::fromLatin1(kQuickInserts.at(index)));
}

void EditorTools::bt_editProgr_Click(int index)
{
    m_editor->setFocus();
    // With more than one character selected, the user may store the selection in this key. With
    // one or no characters selected, or after a No answer, the key's stored text is inserted
    // instead.
    if (m_editor->SelLength() > 1 && isYes(GetLangString(u"Msg"_s, u"<selToKey>"_s))) {
        // The stored text is one line of at most 255 characters; a failed write is reported with
        // the ini file's path.
        if (!gIni->writeValue(kEditorSection, programmableKeyName(index), programmableKeyText(m_editor->SelText())))
            Prompter::instance().errorReport(u"bt_editProgr_Click"_s,
                                             u"The key could not be stored in %1."_s.arg(gIni->path()));
        return;
    }
    insertProgrammableKey(index);
}

void EditorTools::insertProgrammableKey(int index)
{
    const QString text = gIni->getValue(kEditorSection, programmableKeyName(index));
    // An empty or all-space key counts as undefined and offers the editor options, even in view
    // mode.
    if (isBlank(text)) {
        if (isYes(GetLangString(u"Msg"_s, u"<keyNotDefined>"_s)))
            showEditorOptions();
        return;
    }
    // In view mode a defined key inserts nothing.
    if (!isEditMode())
        return;
    giveTypingStyle();
    m_editor->setSelText(text);
}

void EditorTools::bt_comment_Click(int index)
{
    if (!isEditMode())
        return;
    // Both flags stay cleared while the loop moves the caret line by line, and are set again
    // before the score refresh.
    gEditEventsOn = false;
    gSelChangeOn = false;
    // The selection's first and last lines come from commentLineSpan through lineFromChar.
    const LineSpan lines = commentLineSpan(m_editor->SelStart(), m_editor->SelLength(),
                                           [this](int position) { return m_editor->lineFromChar(position); });
    // The first line's start is read before any edit. Adding or removing "%" at that line's start
    // leaves its offset unchanged, so the caret can go back there afterwards.
    const int firstLineStart = m_editor->lineIndex(lines.first);
    // Each line gains or loses one "%" at its start. No line end is added or removed, so the line
    // numbers stay valid through the loop.
    for (int line = lines.first; line <= lines.last; ++line) {
        if (index == 0)
            commentLine(line);
        else
            uncommentLine(line);
    }
    m_editor->ColorerABC(true);
    m_editor->setSelStart(firstLineStart);
    gEditEventsOn = true;
    gSelChangeOn = true;
    m_host.refreshScore();
    m_editor->setFocus();
}

void EditorTools::commentLine(int line)
{
    // The "%" goes in even when the line already starts with one, so commenting twice gives "%%".
    m_editor->setSelStart(m_editor->lineIndex(line));
    m_editor->setSelText(u"%"_s);
}

void EditorTools::uncommentLine(int line)
{
    // Lines without a leading "%" are left alone, and only one "%" is removed; for example,
    // "%%K:G" becomes "%K:G".
    if (!m_editor->document()->findBlockByNumber(line).text().startsWith(u'%'))
        return;
    m_editor->setSelStart(m_editor->lineIndex(line));
    m_editor->setSelLength(1);
    m_editor->setSelText(QString());
}

void EditorTools::chk_wrap_Click(bool ticked)
{
    // Ticked wraps lines at the widget width; unticked keeps each line on one row.
    m_editor->setLineWrapMode(ticked ? AbcEditor::WidgetWidth : AbcEditor::NoWrap);
    m_editor->setFocus();
}

void EditorTools::NumeroterMesures()
{
    const int caret = m_editor->SelStart();
    // The scroll position is read before the whole document is replaced and put back after, so the
    // view does not jump.
    const int scrolled = m_editor->verticalScrollBar()->value();
    const QString renumbered = renumberBarMarkers(m_editor->Text());
    // One cursor edit selects the whole document and replaces it with the renumbered text.
    QTextCursor whole(m_editor->document());
    whole.select(QTextCursor::Document);
    whole.insertText(renumbered);
    // The caret keeps its offset, which may now fall elsewhere when numbers
    // before it changed length.
    m_editor->setSelStart(caret);
    m_editor->verticalScrollBar()->setValue(scrolled);
    m_editor->ColorerABC(true);
}

void EditorTools::SeeABCcontextHlp()
{
    if (QApplication::focusWidget() != m_editor)
        return;
    showContextHelp();
}

void EditorTools::showContextHelp()
{
    if (gKTuneCur.isEmpty())
        return;
    // No help opens when contextHelpIdAt finds no element at the caret or selection.
    if (const std::optional<int> id = contextHelpIdAt(m_editor->Text(), m_editor->SelStart(), m_editor->SelLength()))
        openAbcHelp(*id);
}

void EditorTools::bt_ABChlp_Click()
{
    openAbcHelp(kAbcHelpTopic);
}

QString EditorTools::getCurLineAsTune(const QStringList &headerLines) const
{
    // The caret's line is cut out of the whole text by the caret's offset.
    return musicAsTune(headerLines, caretLineText(m_editor->Text(), m_editor->SelStart()));
}

QString EditorTools::getSelAsTune(const QStringList &headerLines) const
{
    return musicAsTune(headerLines, m_editor->SelText());
}
