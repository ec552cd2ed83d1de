/*
 * Tests the pure key decisions of the editor: which action a key and its modifiers start in view
 * or edit mode, and where Enter needs a % first. It also tests which brackets get a closing
 * partner and how the bracket-closing setting is read. editorKeyAction is driven by one table, and
 * its modifiers must match exactly, so Ctrl+Shift+A, Ctrl+Shift+V and Ctrl+Alt+P all pass on.
 */
#include "editor/editorkeys.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kNone = Qt::NoModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kAlt = Qt::AltModifier;
// Keypad digits and operators still count as typing keys in view mode.
constexpr auto kPad = Qt::KeypadModifier;
// Characters typed with AltGr count as typing, not as Alt, so AltGr+M is typed while Alt+M inserts
// a marker.
constexpr auto kAltGr = Qt::GroupSwitchModifier;

// The three contexts the cases use: view mode with and without a current tune, and edit mode with
// a tune.
const EditorKeyContext kViewWithTune{false, true};
const EditorKeyContext kViewNoTune{false, false};
const EditorKeyContext kEdit{true, true};

struct KeyCase
{
    const char *why;
    int key;
    Qt::KeyboardModifiers modifiers;
    EditorKeyContext context;
    EditorKeyAction action;
};

// In view mode with a tune, letters, digits, accented letters, keypad keys, Insert and Delete ask
// to edit. Punctuation, Space, Enter, arrows and shifted letters pass on. Ctrl+A selects all in
// each of the three contexts, while the other shortcuts act only in edit mode. F3 expands with or
// without Shift, even with Alt+Shift, while Alt+F3 alone defines.
const KeyCase kKeyCases[] = {
    {"Ctrl+A selects all in view mode", Qt::Key_A, kCtrl, kViewWithTune, EditorKeyAction::SelectAll},
    {"Ctrl+A selects all in edit mode", Qt::Key_A, kCtrl, kEdit, EditorKeyAction::SelectAll},
    {"Ctrl+A without a tune", Qt::Key_A, kCtrl, kViewNoTune, EditorKeyAction::SelectAll},
    {"Ctrl+Shift+A is not Ctrl+A", Qt::Key_A, kCtrl | kShift, kEdit, EditorKeyAction::PassOn},

    {"a letter in view mode asks", Qt::Key_G, kNone, kViewWithTune, EditorKeyAction::AskToEdit},
    {"a digit in view mode asks", Qt::Key_7, kNone, kViewWithTune, EditorKeyAction::AskToEdit},
    {"Insert asks", Qt::Key_Insert, kNone, kViewWithTune, EditorKeyAction::AskToEdit},
    {"Delete asks", Qt::Key_Delete, kNone, kViewWithTune, EditorKeyAction::AskToEdit},
    {"an accented letter asks", Qt::Key_Eacute, kNone, kViewWithTune, EditorKeyAction::AskToEdit},
    {"a numpad digit counts as a digit", Qt::Key_4, kPad, kViewWithTune, EditorKeyAction::AskToEdit},
    {"numpad plus asks", Qt::Key_Plus, kPad, kViewWithTune, EditorKeyAction::AskToEdit},
    {"numpad slash asks", Qt::Key_Slash, kPad, kViewWithTune, EditorKeyAction::AskToEdit},
    {"a character typed with AltGr asks", Qt::Key_Z, kAltGr, kViewWithTune, EditorKeyAction::AskToEdit},
    {"punctuation asks nothing", Qt::Key_Slash, kNone, kViewWithTune, EditorKeyAction::PassOn},
    {"a bar line asks nothing", Qt::Key_Bar, kNone, kViewWithTune, EditorKeyAction::PassOn},
    {"Space asks nothing", Qt::Key_Space, kNone, kViewWithTune, EditorKeyAction::PassOn},
    {"Enter asks nothing", Qt::Key_Return, kNone, kViewWithTune, EditorKeyAction::PassOn},
    {"an arrow asks nothing", Qt::Key_Left, kNone, kViewWithTune, EditorKeyAction::PassOn},
    {"a shifted letter asks nothing", Qt::Key_G, kShift, kViewWithTune, EditorKeyAction::PassOn},
    {"no current tune, nothing asked", Qt::Key_G, kNone, kViewNoTune, EditorKeyAction::PassOn},
    {"view mode has no shortcuts", Qt::Key_M, kCtrl, kViewWithTune, EditorKeyAction::PassOn},
    {"view mode does not expand AutoText", Qt::Key_F3, kNone, kViewWithTune, EditorKeyAction::PassOn},
    {"a letter in edit mode is typed", Qt::Key_G, kNone, kEdit, EditorKeyAction::PassOn},

    {"Shift+Insert pastes", Qt::Key_Insert, kShift, kEdit, EditorKeyAction::PastePlain},
    {"Ctrl+V pastes", Qt::Key_V, kCtrl, kEdit, EditorKeyAction::PastePlain},
    {"Ctrl+Shift+V is no paste", Qt::Key_V, kCtrl | kShift, kEdit, EditorKeyAction::PassOn},
    {"Ctrl+Z undoes", Qt::Key_Z, kCtrl, kEdit, EditorKeyAction::Undo},
    {"Alt+F3 defines", Qt::Key_F3, kAlt, kEdit, EditorKeyAction::DefineAutoText},
    {"F3 expands", Qt::Key_F3, kNone, kEdit, EditorKeyAction::ExpandAutoText},
    {"Shift+F3 expands too", Qt::Key_F3, kShift, kEdit, EditorKeyAction::ExpandAutoText},
    {"Alt+Shift+F3 expands", Qt::Key_F3, kAlt | kShift, kEdit, EditorKeyAction::ExpandAutoText},
    {"Enter", Qt::Key_Return, kNone, kEdit, EditorKeyAction::EnterLine},
    {"numpad Enter", Qt::Key_Enter, kPad, kEdit, EditorKeyAction::EnterLine},
    {"Alt+M inserts a marker", Qt::Key_M, kAlt, kEdit, EditorKeyAction::InsertBarMarker},
    {"AltGr+M is typed, not Alt+M", Qt::Key_M, kAltGr, kEdit, EditorKeyAction::PassOn},
    {"Ctrl+M renumbers", Qt::Key_M, kCtrl, kEdit, EditorKeyAction::RenumberBars},
    {"Ctrl+P plays", Qt::Key_P, kCtrl, kEdit, EditorKeyAction::PlayTune},
    {"Ctrl+Alt+P is not Ctrl+P", Qt::Key_P, kCtrl | kAlt, kEdit, EditorKeyAction::PassOn},
};

} // namespace

TEST(EditorKeys, DecidesEachKeyByModeAndExactModifiers)
{
    for (const KeyCase &c : kKeyCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(editorKeyAction(c.key, c.modifiers, c.context), c.action);
    }
}

// A % is needed only when the caret is at the start of a line after the first. Caret 4 in
// "ab\r\ncd" is the start of "cd". Position 0, mid-line carets and line ends need none.
TEST(EditorKeys, PutsPercentBeforeEnterOnlyAtTheStartOfALaterLine)
{
    const QString text = u"ab\r\ncd"_s;
    struct EnterCase
    {
        const char *why;
        int caret;
        bool percent;
    } cases[] = {
        {"start of the second line", 4, true},
        {"middle of a line", 5, false},
        {"end of the first line", 2, false},
        {"text position 0", 0, false},
        {"text position 1", 1, false},
        {"end of the text", 6, false},
    };
    for (const EnterCase &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(needsPercentBeforeEnter(text, c.caret), c.percent);
    }
    // Caret 2 in "\r\n\r\n" starts the second, empty line, which still counts as a later line.
    EXPECT_TRUE(needsPercentBeforeEnter(u"\r\n\r\n"_s, 2)) << "an empty line after an empty one";
}

// Only [ and { get a closing partner. The setting counts as on for any non-zero number, blanks
// allowed, and text that is not a number reads as 0, which is off.
TEST(EditorKeys, ClosesOnlyOpeningBracketsWhileTheSettingIsOn)
{
    EXPECT_EQ(closingPair(u'['), u"[]"_s);
    EXPECT_EQ(closingPair(u'{'), u"{}"_s);
    EXPECT_EQ(closingPair(u'('), QString());
    EXPECT_EQ(closingPair(u']'), QString());

    EXPECT_TRUE(isBracketClosingOn(u"1"_s));
    EXPECT_TRUE(isBracketClosingOn(u" -1"_s));
    EXPECT_FALSE(isBracketClosingOn(u"0"_s));
    EXPECT_FALSE(isBracketClosingOn(u"off"_s)) << "not a number reads as 0";
}
