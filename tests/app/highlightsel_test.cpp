/*
 * Tests HighlightSel and clearHighlights on a plain text editor holding a short tune. HighlightSel
 * is expected to mark the current selection in a colour as an extra selection, without editing the
 * document, and to leave the caret at the selection's start. clearHighlights is expected to remove
 * those marks and keep any other extra selections. The select helper sets the anchor and the
 * position separately, so a test can make forward or backward selections.
 */
#include "app/highlightsel.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Position 6 is the start of the title text, so the range 6 to 12 covers "Drowsy"; 24 to 28 is a
// second, unrelated range.
const QString kTune = u"X:1\nT:Drowsy Maggie\nK:Edor\n|:E2BE dEBE:|\n"_s;
const QColor kYellow(255, 255, 0);

class HighlightSelTest : public ::testing::Test
{
protected:
    HighlightSelTest() { editor.setPlainText(kTune); }

    void select(int anchor, int position)
    {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    }

    QList<QTextEdit::ExtraSelection> marks() const { return editor.extraSelections(); }

    QPlainTextEdit editor;
};

TEST_F(HighlightSelTest, MarksTheSelectionWithoutTouchingTheText)
{
    // The undo count and the two signal spies show whether HighlightSel changed the document; all
    // must stay as they were.
    const int undoSteps = editor.document()->availableUndoSteps();
    QSignalSpy textChanged(&editor, &QPlainTextEdit::textChanged);
    QSignalSpy contentsChange(editor.document(), &QTextDocument::contentsChange);
    select(6, 12);

    HighlightSel(&editor, kYellow);

    EXPECT_EQ(editor.toPlainText(), kTune);
    EXPECT_EQ(editor.document()->availableUndoSteps(), undoSteps);
    EXPECT_EQ(textChanged.count(), 0);
    EXPECT_EQ(contentsChange.count(), 0);
    ASSERT_EQ(marks().size(), 1);
    EXPECT_EQ(marks()[0].cursor.selectedText(), u"Drowsy"_s);
    EXPECT_EQ(marks()[0].format.background().color(), kYellow);
}

struct CaretCase
{
    const char *why;
    int anchor;
    int position;
    qsizetype markCount;
};

// A backward selection has anchor 12 and position 6, yet the caret must end at 6 either way; an
// empty selection at 6 adds no mark.
const CaretCase kCaretCases[] = {
    {"forward selection", 6, 12, 1},
    {"backward selection", 12, 6, 1},
    {"empty selection adds nothing", 6, 6, 0},
};

TEST_F(HighlightSelTest, LeavesTheCaretAtTheSelectionStart)
{
    for (const CaretCase &c : kCaretCases) {
        SCOPED_TRACE(c.why);
        // Marks are cleared first so each row starts with none.
        clearHighlights(&editor);
        select(c.anchor, c.position);
        HighlightSel(&editor, kYellow);
        EXPECT_EQ(marks().size(), c.markCount);
        EXPECT_EQ(editor.textCursor().position(), 6);
        EXPECT_FALSE(editor.textCursor().hasSelection());
    }
}

TEST_F(HighlightSelTest, MarksEachRangeAndColourOnce)
{
    // The same range selected backwards in the same colour adds no second mark; the other range
    // and the same range in cyan each add one, three in all.
    select(6, 12);
    HighlightSel(&editor, kYellow);
    select(12, 6);
    HighlightSel(&editor, kYellow);
    EXPECT_EQ(marks().size(), 1);

    select(24, 28);
    HighlightSel(&editor, kYellow);
    select(6, 12);
    HighlightSel(&editor, Qt::cyan);
    EXPECT_EQ(marks().size(), 3);
}

TEST_F(HighlightSelTest, MarksFollowEditsAndClearLeavesOtherSelections)
{
    // A grey line mark set beforehand stands for another extra selection that must survive. It
    // stays at index 0, and the new mark comes after it.
    QTextEdit::ExtraSelection currentLine;
    currentLine.cursor = QTextCursor(editor.document()->findBlockByNumber(2));
    currentLine.format.setBackground(Qt::lightGray);
    editor.setExtraSelections({currentLine});
    select(6, 12);
    HighlightSel(&editor, kYellow);
    ASSERT_EQ(marks().size(), 2);

    // The caret sits at 6 after highlighting, so "The " goes in before "Drowsy", and the mark must
    // move with the text.
    editor.textCursor().insertText(u"The "_s);
    EXPECT_EQ(marks()[1].cursor.selectedText(), u"Drowsy"_s);

    clearHighlights(&editor);
    ASSERT_EQ(marks().size(), 1);
    EXPECT_EQ(marks()[0].format.background().color(), QColor(Qt::lightGray));
}

} // namespace
