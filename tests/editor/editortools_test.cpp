/*
 * Checks the editor end to end through simulated keys, clicks and menu items. It covers key
 * handling in view and edit mode, Enter, bracket closing, commenting lines, programmable keys and
 * quick-insert buttons. It also covers the caret display, the right-click menu, the clipboard, bar
 * markers, undo, help, and building a tune. The fixture's prompter supplies queued answers and
 * records shown prompts, its host counts edit starts, score refreshes and undo steps, and
 * openedUrls collects help pages. The edit and select helpers set text and selection, and
 * setLocked(true) puts the editor into view mode.
 */
#include "editortoolsfixture.h"

#include "editor/editorkeys.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Selection counts CR LF as two characters, so the whole text is 8 long, and no prompt appears.
TEST_F(EditorToolsTest, CtrlASelectsAllInViewMode)
{
    editor.setText(u"X:1\r\nK:D"_s);
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor.SelStart(), 0);
    EXPECT_EQ(editor.SelLength(), 8);
    EXPECT_TRUE(prompter->shown.isEmpty());
}

TEST_F(EditorToolsTest, AsksToEditForTypingKeysInViewMode)
{
    const struct
    {
        const char *why;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool hasTune;
        bool asks;
    } cases[] = {
        {"a letter", Qt::Key_G, Qt::NoModifier, true, true},
        {"a digit on the numpad", Qt::Key_4, Qt::KeypadModifier, true, true},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, true, true},
        {"punctuation", Qt::Key_Slash, Qt::NoModifier, true, false},
        {"Space", Qt::Key_Space, Qt::NoModifier, true, false},
        {"Enter", Qt::Key_Return, Qt::NoModifier, true, false},
        {"no current tune", Qt::Key_G, Qt::NoModifier, false, false},
    };
    // Each case resets the prompts, the edit-start count, the current tune in gKTuneCur, the text
    // and view mode, so cases do not affect each other.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        prompter->shown.clear();
        // With Yes queued, a prompt that appears starts editing exactly once.
        prompter->answers = {Prompter::Answer::Yes};
        host.editingStarts = 0;
        gKTuneCur = c.hasTune ? u"_file1_tune1"_s : QString();
        editor.setText(u"abc"_s);
        editor.setLocked(true);

        QTest::keyClick(&editor, c.key, c.modifiers);

        EXPECT_EQ(prompter->shown.size(), c.asks ? 1 : 0);
        EXPECT_EQ(host.editingStarts, c.asks ? 1 : 0);
        EXPECT_EQ(editor.Text(), u"abc"_s) << "view mode never changes the text";
    }
    // With No queued, the prompt still offers Yes and No, and editing does not start.
    prompter->shown.clear();
    prompter->answers = {Prompter::Answer::No};
    gKTuneCur = u"_file1_tune1"_s;
    QTest::keyClick(&editor, Qt::Key_G);
    EXPECT_EQ(prompter->shown.value(0).buttons, Prompter::Buttons::YesNo);
    EXPECT_EQ(host.editingStarts, 0) << "No leaves the editor in view mode";
}

// At caret 6, the start of "def|", Enter adds a line holding only % before the break. At the other
// carets it just inserts CR LF.
TEST_F(EditorToolsTest, EnterPutsPercentOnlyWhereAnEmptyLineWouldBe)
{
    const struct
    {
        const char *why;
        int caret;
        QString text;
    } cases[] = {
        {"start of the second line", 6, u"abc|\r\n%\r\ndef|"_s},
        {"middle of a line", 7, u"abc|\r\nd\r\nef|"_s},
        {"text position 1", 1, u"a\r\nbc|\r\ndef|"_s},
        {"text position 0", 0, u"\r\nabc|\r\ndef|"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        edit(u"abc|\r\ndef|"_s, c.caret);
        QTest::keyClick(&editor, Qt::Key_Return);
        EXPECT_EQ(editor.Text(), c.text);
    }
    // After the first Enter the caret again starts a later line, so the second one adds another %
    // line too.
    edit(u"abc|\r\ndef|"_s, 6);
    QTest::keyClick(&editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(&editor, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(editor.Text(), u"abc|\r\n%\r\n%\r\ndef|"_s) << "Shift+Enter and the numpad Enter end lines too";
}

// A missing CloseBrackets setting behaves as on. Closing leaves the caret between the pair, at 2
// in "a[]b". With the whole text selected, typing replaces it with the bracket alone.
TEST_F(EditorToolsTest, ClosesBracketsAsTheSettingSays)
{
    const struct
    {
        const char *why;
        const char *setting;
        char typed;
        bool selectAll;
        QString text;
        int caret;
    } cases[] = {
        {"setting missing closes", nullptr, '[', false, u"a[]b"_s, 2},
        {"setting 1 closes braces", "1", '{', false, u"a{}b"_s, 2},
        {"setting 0 types the bracket alone", "0", '[', false, u"a[b"_s, 2},
        {"other characters are typed", "1", '(', false, u"a(b"_s, 2},
        {"typing over the whole text replaces it plainly", "1", '[', true, u"["_s, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        if (c.setting)
            settings.writeValue(u"Editeur"_s, u"CloseBrackets"_s, QString::fromLatin1(c.setting));
        edit(u"ab"_s, 1);
        if (c.selectAll)
            select(0, 2);
        QTest::keyClick(&editor, c.typed);
        EXPECT_EQ(editor.Text(), c.text);
        EXPECT_EQ(editor.SelStart(), c.caret);
    }
}

// Index 0 adds one % at the start of each selected line, empty lines included. Index 1 removes one
// leading % where there is one. A selection ending right after a line break leaves the next line
// out.
TEST_F(EditorToolsTest, CommentsAndUncommentsTheSelectedLines)
{
    // "ab" at 0, "%%cd" at 4, "" at 10, "ef" at 12.
    const QString text = u"ab\r\n%%cd\r\n\r\nef"_s;
    const struct
    {
        const char *why;
        int index;
        int selStart;
        int selLength;
        QString result;
    } cases[] = {
        {"caret comments its own line", 0, 5, 0, u"ab\r\n%%%cd\r\n\r\nef"_s},
        {"three lines, the empty one too", 0, 1, 11, u"%ab\r\n%%%cd\r\n%\r\nef"_s},
        {"a selection ending after a line break leaves the next line", 0, 0, 4, u"%ab\r\n%%cd\r\n\r\nef"_s},
        {"caret at the start of the text", 0, 0, 0, u"%ab\r\n%%cd\r\n\r\nef"_s},
        {"uncommenting removes one % only", 1, 4, 0, u"ab\r\n%cd\r\n\r\nef"_s},
        {"uncommenting leaves lines without %", 1, 0, 14, u"ab\r\n%cd\r\n\r\nef"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        edit(text, c.selStart, c.selLength);
        tools.bt_comment_Click(c.index);
        EXPECT_EQ(editor.Text(), c.result);
        // Afterwards the caret sits at the start of the line that held the old selection start,
        // with nothing selected.
        EXPECT_EQ(editor.SelStart(), editor.lineIndex(editor.lineFromChar(c.selStart)));
        EXPECT_EQ(editor.SelLength(), 0);
    }
    // The global edit and selection-change flags must be on again after every comment action.
    EXPECT_TRUE(gEditEventsOn && gSelChangeOn);
}

// With more than one character selected, the key asks and, on Yes, stores the selection as one
// line, turning "c|\r\nde" into "c| de". With one character or less selected, it replaces the
// selection with the stored text and asks nothing. A key holding only blanks counts as undefined,
// so a prompt appears, and with No nothing is inserted.
TEST_F(EditorToolsTest, StoresAndInsertsProgrammableKeys)
{
    edit(u"abc|\r\ndef|"_s, 2, 6);
    prompter->answers = {Prompter::Answer::Yes};
    tools.bt_editProgr_Click(1);
    EXPECT_EQ(settings.getValue(u"Editeur"_s, u"ToucheProgr1"_s), u"c| de"_s) << "one line, a blank for CR LF";
    EXPECT_EQ(editor.Text(), u"abc|\r\ndef|"_s);

    select(0, 1);
    tools.bt_editProgr_Click(1);
    EXPECT_EQ(prompter->shown.size(), 1) << "one character is not offered for storing";
    EXPECT_EQ(editor.Text(), u"c| debc|\r\ndef|"_s);

    prompter->answers = {Prompter::Answer::No};
    select(0, 0);
    settings.writeValue(u"Editeur"_s, u"ToucheProgr2"_s, u"   "_s);
    tools.bt_editProgr_Click(2);
    EXPECT_EQ(prompter->shown.size(), 2) << "a key of blanks is not defined";
    EXPECT_EQ(editor.Text(), u"c| debc|\r\ndef|"_s);
}

// Stored texts are cut to 255 characters, and each CR LF becomes one blank, so two breaks give two
// blanks.
TEST_F(EditorToolsTest, CutsStoredKeyTextsAt255Characters)
{
    EXPECT_EQ(programmableKeyText(QString(300, u'a')).size(), 255);
    EXPECT_EQ(programmableKeyText(u"a\r\n\r\nb"_s), u"a  b"_s);
}

// Button 3 inserts ":||:" at caret 1 and leaves the caret after it, at 5. In view mode a button
// click changes nothing.
TEST_F(EditorToolsTest, QuickInsertButtonsInsertTheirCaptions)
{
    edit(u"ab"_s, 1);
    tools.bt_edit_Click(3);
    EXPECT_EQ(editor.Text(), u"a:||:b"_s);
    EXPECT_EQ(editor.SelStart(), 5);
    editor.setLocked(true);
    tools.bt_edit_Click(0);
    EXPECT_EQ(editor.Text(), u"a:||:b"_s) << "view mode";
}

TEST_F(EditorToolsTest, ShowsLineAndColumnOfTheCaret)
{
    QSignalSpy shown(&tools, &EditorTools::lineColumnChanged);
    editor.setText(u"abc\r\nde"_s);
    editor.setSelStart(2);
    editor.setSelStart(0);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().at(0).toString(), u"1:1"_s);
    editor.setSelStart(7);
    EXPECT_EQ(shown.last().at(0).toString(), u"2:3"_s);
}

// A right click keeps the selection only at a position from its start to its end, both ends
// included. With nothing selected there is nothing to keep.
TEST_F(EditorToolsTest, RightClickKeepsTheSelectionOnlyInsideIt)
{
    const struct
    {
        const char *why;
        int position;
        int selStart;
        int selLength;
        bool keeps;
    } cases[] = {
        {"inside", 4, 2, 4, true},
        {"exactly at the end", 6, 2, 4, true},
        {"at the start", 2, 2, 4, true},
        {"before", 1, 2, 4, false},
        {"after", 7, 2, 4, false},
        {"no selection", 2, 2, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(rightClickKeepsSelection(c.position, c.selStart, c.selLength), c.keeps);
    }
}

// The bottom-right corner of the viewport lies after the 3-character selection, so the click drops
// it and copy and cut are disabled, while help and tune tools stay on in edit mode. In view mode,
// a click at the end of a full selection keeps it; copy is enabled, but cut, paste and tune tools
// are not.
TEST_F(EditorToolsTest, RightClickSetsThePopupItems)
{
    edit(u"abcdef"_s, 0, 3);
    const QPoint farRight = editor.viewport()->rect().bottomRight();
    tools.txt_ABC_MouseUp(Qt::RightButton, farRight);
    EXPECT_EQ(editor.SelLength(), 0) << "a click outside the selection drops it";
    EXPECT_FALSE(pop_ABC_item(1)->isEnabled()) << "copy";
    EXPECT_FALSE(pop_ABC_item(0)->isEnabled()) << "cut";
    EXPECT_TRUE(pop_ABC_item(4)->isEnabled()) << "help";
    EXPECT_TRUE(pop_ABC_item(6)->isEnabled()) << "tune tools in edit mode";
    pop_ABC.hide();

    editor.setLocked(true);
    select(0, 6);
    tools.txt_ABC_MouseUp(Qt::RightButton, farRight);
    EXPECT_EQ(editor.SelLength(), 6) << "a click at the end keeps it";
    EXPECT_TRUE(pop_ABC_item(1)->isEnabled());
    EXPECT_FALSE(pop_ABC_item(0)->isEnabled()) << "no cut in view mode";
    EXPECT_FALSE(pop_ABC_item(2)->isEnabled()) << "no paste in view mode";
    EXPECT_FALSE(pop_ABC_item(6)->isEnabled());
    pop_ABC.hide();
}

// Item 0 cuts the selection to the clipboard, and Ctrl+V and Shift+Insert each paste it at the
// caret. Each of the three changes refreshes the score once.
TEST_F(EditorToolsTest, CutCopyAndPasteGoThroughTheClipboardAsPlainText)
{
    edit(u"abc|def|"_s, 0, 4);
    tools.pop_ABC_item_Click(0);
    EXPECT_EQ(QApplication::clipboard()->text(), u"abc|"_s);
    EXPECT_EQ(editor.Text(), u"def|"_s);

    select(4, 0);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.Text(), u"def|abc|"_s);
    QTest::keyClick(&editor, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(editor.Text(), u"def|abc|abc|"_s);
    EXPECT_EQ(host.scoreRefreshes, 3);
}

// At caret 5, before music, the marker gets its own line, so "ab|cd|" stays whole and the old %%|9
// becomes 3. At caret 6, the line end after "cd ", the marker stays on that line. Ctrl+M only
// renumbers.
TEST_F(EditorToolsTest, AltMInsertsAMarkerAndRenumbersAll)
{
    edit(u"K:D\r\nab|cd|\r\n%%|9\r\nef|"_s, 5);
    QTest::keyClick(&editor, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(editor.Text(), u"K:D\r\n%%|1\r\nab|cd|\r\n%%|3\r\nef|"_s)
        << "a marker before music goes on a line of its own, so no music is replaced";

    edit(u"ab|cd \r\nef|"_s, 6);
    QTest::keyClick(&editor, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(editor.Text(), u"ab|cd %%|3\r\nef|"_s) << "at a line end the marker stays on the line";

    edit(u"ab|\r\n%%|7"_s);
    QTest::keyClick(&editor, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(editor.Text(), u"ab|\r\n%%|2"_s);
}

// Ctrl+Z asks the host for one undo step instead of changing the editor text.
TEST_F(EditorToolsTest, CtrlZAsksTheMainWindowForOneUndoStep)
{
    edit(u"ab"_s, 1);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(host.undoSteps, 1);
    EXPECT_EQ(editor.Text(), u"ab"_s);
}

// Caret 7 lies in the value of K:D, so item 4 opens the key-field page. Without a current tune the
// item opens nothing, while the ABC help button still opens the general page.
TEST_F(EditorToolsTest, OpensHelpForTheElementAtTheCaret)
{
    edit(u"X:1\r\nK:D\r\nabc|"_s, 7);
    tools.pop_ABC_item_Click(4);
    ASSERT_EQ(openedUrls.size(), 1);
    EXPECT_TRUE(openedUrls.at(0).toLocalFile().endsWith(u"/help/English/field-key.html"_s));

    select(12, 0);
    gKTuneCur.clear();
    tools.pop_ABC_item_Click(4);
    EXPECT_EQ(openedUrls.size(), 1) << "no current tune, no help";

    EditorTools::bt_ABChlp_Click();
    EXPECT_TRUE(openedUrls.last().toLocalFile().endsWith(u"/help/English/abc.html"_s));
}

// A click refreshes the score only when the host reports that the score shows the caret line.
TEST_F(EditorToolsTest, ClickRefreshesTheScoreOfTheCaretLine)
{
    edit(u"ab"_s);
    tools.txt_ABC_Click();
    EXPECT_EQ(host.scoreRefreshes, 0);
    host.isScoreOfCaretLine = true;
    tools.txt_ABC_Click();
    EXPECT_EQ(host.scoreRefreshes, 1);
}

// Each tune is X:1, then the given header lines, then the caret line or the selection, with every
// line ending in CR LF.
TEST_F(EditorToolsTest, BuildsTheCaretLineOrSelectionAsATune)
{
    edit(u"abc|\r\ndef|"_s, 6);
    EXPECT_EQ(tools.getCurLineAsTune({u"K:D"_s}), u"X:1\r\nK:D\r\ndef|\r\n"_s);
    select(0, 10);
    EXPECT_EQ(tools.getSelAsTune({u"K:D"_s}), u"X:1\r\nK:D\r\nabc|\r\ndef|\r\n"_s);
}

// Context help needs the editor to hold keyboard focus, so the editor goes into a shown window
// beside another widget that can take the focus. The scope guard takes the editor out before the
// window is destroyed, so the window does not delete it as its child.
TEST_F(EditorToolsTest, HelpMenuGivesHelpOnlyWhileTheEditorHasTheFocus)
{
    QWidget window;
    QLineEdit elsewhere(&window);
    editor.setParent(&window);
    const auto giveBack = qScopeGuard([this] { editor.setParent(nullptr); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit(u"K:D"_s, 1);

    elsewhere.setFocus();
    tools.SeeABCcontextHlp();
    EXPECT_TRUE(openedUrls.isEmpty());

    editor.setFocus();
    tools.SeeABCcontextHlp();
    EXPECT_EQ(openedUrls.size(), 1);
}
