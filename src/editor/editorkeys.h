#pragma once

#include <QChar>
#include <QString>
#include <Qt>

// What a key pressed in the editor txt_ABC does before the editor sees it.
enum class EditorKeyAction {
    PassOn,           // the editor handles the key as usual
    SelectAll,        // Ctrl+A, in both modes
    AskToEdit,        // view mode, a current tune, a letter, digit, Insert, Delete or numpad key
    PastePlain,       // Shift+Insert or Ctrl+V
    Undo,             // Ctrl+Z
    DefineAutoText,   // Alt+F3
    ExpandAutoText,   // F3 with any other modifiers; the key goes on to the editor
    EnterLine,        // Enter: "%" first when the caret starts a line; the key goes on
    InsertBarMarker,  // Alt+M
    RenumberBars,     // Ctrl+M
    PlayTune,         // Ctrl+P
};

struct EditorKeyContext
{
    bool isEditMode = false;
    bool hasCurrentTune = false;
};

// Shift 1, Ctrl 2, Alt 4. The keypad and AltGr group flags are left out, so
// a numpad digit is a digit without modifier and an AltGr character is typed.
int modifierState(Qt::KeyboardModifiers modifiers);

// The editor's key rules, tested in order: Ctrl+A always, the question to
// start editing in view mode, then the shortcuts of edit mode. Modifier
// states compare for equality: Ctrl+Shift+A is not Ctrl+A.
EditorKeyAction editorKeyAction(int key, Qt::KeyboardModifiers modifiers, const EditorKeyContext &context);

// True when Enter at the caret would leave an empty line inside the tune:
// the caret is past position 1 and starts a line of a CR LF text.
bool needsPercentBeforeEnter(const QString &text, int caret);

// The pair typed for an opening bracket while bracket closing is on, else empty.
QString closingPair(QChar typed);

// The [Editeur] CloseBrackets setting: on when its number is not 0.
bool isBracketClosingOn(const QString &setting);

// The arrows, Home, End, Page Up and Page Down: the keys that move the
// caret, which the one-line score follows.
bool isCaretKey(int key);

// A right click at a position keeps the selection when it falls inside it
// or exactly at its end; anywhere else the caret moves there.
bool rightClickKeepsSelection(int position, int selStart, int selLength);

// The text a programmable key stores for a selection: one line, each CR LF
// a blank, at most 255 characters.
QString programmableKeyText(const QString &selection);
