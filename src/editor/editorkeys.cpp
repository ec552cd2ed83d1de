/*
 * Decides what a key press in the ABC editor does. editorKeyAction folds the Qt modifiers into a
 * Shift/Ctrl/Alt bit set and lets Ctrl+A select all in any mode. Outside edit mode it asks to edit
 * on an editing key; in edit mode it maps shortcuts through editModeAction. The remaining
 * functions answer small editor questions: Enter after a line end, bracket pairs, caret keys,
 * right-click selection and programmable-key text.
 */
#include "editor/editorkeys.h"

#include "platform/numbers.h"

namespace {

// Bits combined by modifierState: Ctrl+Shift is 3, and shortcuts compare the whole state, so
// Ctrl+Shift+Z is not Undo.
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;

bool isLetterOrDigitKey(int key)
{
    // A key code above 0xffff fits no single QChar and never counts as a letter here.
    return key > 0 && key <= 0xffff && QChar(key).isLetterOrNumber();
}

bool isNumpadKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Digits and the signs count as numeric pad keys only with Qt::KeypadModifier set.
    if (!modifiers.testFlag(Qt::KeypadModifier))
        return false;
    switch (key) {
    case Qt::Key_Asterisk:
    case Qt::Key_Plus:
    case Qt::Key_Minus:
    case Qt::Key_Period:
    case Qt::Key_Comma:
    case Qt::Key_Slash:
        return true;
    default:
        return key >= Qt::Key_0 && key <= Qt::Key_9;
    }
}

// The keys that would change the text in edit mode: Insert, Delete, letters,
// digits and the numeric pad. Punctuation, Space and Enter are not among them.
bool isEditingKey(int key, Qt::KeyboardModifiers modifiers)
{
    return key == Qt::Key_Insert || key == Qt::Key_Delete || isLetterOrDigitKey(key)
        || isNumpadKey(key, modifiers);
}

EditorKeyAction editModeAction(int key, int state)
{
    if ((key == Qt::Key_Insert && state == kShift) || (key == Qt::Key_V && state == kCtrl))
        return EditorKeyAction::PastePlain;
    if (key == Qt::Key_Z && state == kCtrl)
        return EditorKeyAction::Undo;
    // F3 alone or with any modifiers other than Alt by itself expands AutoText; only Alt+F3
    // defines it.
    if (key == Qt::Key_F3)
        return state == kAlt ? EditorKeyAction::DefineAutoText : EditorKeyAction::ExpandAutoText;
    // Enter is taken whatever modifiers are held.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return EditorKeyAction::EnterLine;
    if (key == Qt::Key_M && state == kAlt)
        return EditorKeyAction::InsertBarMarker;
    if (key == Qt::Key_M && state == kCtrl)
        return EditorKeyAction::RenumberBars;
    if (key == Qt::Key_P && state == kCtrl)
        return EditorKeyAction::PlayTune;
    return EditorKeyAction::PassOn;
}

} // namespace

int modifierState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? kShift : 0)
        | (modifiers.testFlag(Qt::ControlModifier) ? kCtrl : 0)
        | (modifiers.testFlag(Qt::AltModifier) ? kAlt : 0);
}

EditorKeyAction editorKeyAction(int key, Qt::KeyboardModifiers modifiers, const EditorKeyContext &context)
{
    const int state = modifierState(modifiers);
    if (key == Qt::Key_A && state == kCtrl)
        return EditorKeyAction::SelectAll;
    if (!context.isEditMode) {
        // Only an unmodified editing key with a current tune asks to edit, so Shift+A passes on.
        const bool asks = state == 0 && context.hasCurrentTune && isEditingKey(key, modifiers);
        return asks ? EditorKeyAction::AskToEdit : EditorKeyAction::PassOn;
    }
    return editModeAction(key, state);
}

bool needsPercentBeforeEnter(const QString &text, int caret)
{
    // True when the character two before the caret is a CR, as just after a CR LF; a caret at 0 or
    // 1 never qualifies.
    return caret > 1 && caret - 2 < text.size() && text.at(caret - 2) == u'\r';
}

QString closingPair(QChar typed)
{
    if (typed == u'[')
        return QStringLiteral("[]");
    if (typed == u'{')
        return QStringLiteral("{}");
    return {};
}

bool isBracketClosingOn(const QString &setting)
{
    return Val(setting) != 0;
}

bool isCaretKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool rightClickKeepsSelection(int position, int selStart, int selLength)
{
    // Both ends are inclusive, so a right click just after the last selected character keeps the
    // selection; without a selection it never does.
    return selLength > 0 && position >= selStart && position <= selStart + selLength;
}

QString programmableKeyText(const QString &selection)
{
    // Line breaks become blanks and the result is cut to its first 255 characters.
    return QString(selection).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).left(255);
}
