/*
 * Tests how AbcEditor colours its ABC text. It checks the colour, weight and italic of single
 * characters against a table of looks. Colouring can be turned off through the global gColoringOn
 * and redone in full with ColorerABC. Text inserted while colouring is off keeps the colour set by
 * setSelColor. Background marks from markRanges stay with their line, and clearMarks removes them.
 */
#include "editor/abceditor.h"

#include "app/general.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The format shown for the character at a CR LF position: the text's own
// format with the colouring on top.
QTextCharFormat shownFormat(const AbcEditor &editor, int crLfPosition)
{
    // The CR LF position is turned into a block number and a column within that block.
    const int line = editor.lineFromChar(crLfPosition);
    const int column = crLfPosition - editor.lineIndex(line);
    const QTextBlock block = editor.document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    // QTextCursor::charFormat gives the format of the character before the cursor, hence column +
    // 1.
    cursor.setPosition(block.position() + column + 1);
    QTextCharFormat format = cursor.charFormat();
    // The colouring lives in the layout's format ranges rather than in the document. The ranges
    // that cover the column are merged onto the text's own format.
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (column >= range.start && column < range.start + range.length)
            format.merge(range.format);
    }
    return format;
}

struct Look
{
    QColor colour;
    bool bold;
    bool italic;
};

void expectLook(const AbcEditor &editor, int crLfPosition, const Look &look)
{
    SCOPED_TRACE(crLfPosition);
    const QTextCharFormat format = shownFormat(editor, crLfPosition);
    EXPECT_EQ(format.foreground().color(), look.colour);
    EXPECT_EQ(format.fontWeight() == QFont::Bold, look.bold);
    EXPECT_EQ(format.fontItalic(), look.italic);
    // The colouring must set no family or point size, so the editor's font stays in force.
    EXPECT_FALSE(format.hasProperty(QTextFormat::FontFamilies)) << "the editor's font must show";
    EXPECT_FALSE(format.hasProperty(QTextFormat::FontPointSize)) << "the editor's font must show";
}

const Look kNote{QColor(255, 0, 0), false, false};
const Look kFieldName{QColor(0, 0, 150), true, false};
const Look kFieldValue{QColor(150, 0, 80), false, false};
const Look kComment{QColor(0, 150, 0), false, true};
const Look kBar{QColor(0, 0, 145), true, false};
const Look kQuoted{QColor(255, 0, 255), false, false};

// K:D at 0, its comment at 4; "Am" at 11, a note at 15, a bar at 16.
const QString kTune = u"K:D % key\r\n\"Am\"A|B"_s;

class AbcHighlighterTest : public ::testing::Test
{
protected:
    AbcHighlighterTest() { editor.setText(kTune); }
    // Some tests switch colouring off, and gColoringOn is global, so it is set back for the next
    // test.
    ~AbcHighlighterTest() override { gColoringOn = true; }

    AbcEditor editor;
};

} // namespace

TEST_F(AbcHighlighterTest, ColoursTheTextAsItIsSet)
{
    expectLook(editor, 0, kFieldName);
    expectLook(editor, 2, kFieldValue);
    expectLook(editor, 4, kComment);
    expectLook(editor, 8, kComment);
    expectLook(editor, 12, kQuoted);
    expectLook(editor, 15, kNote);
    expectLook(editor, 16, kBar);
}

TEST_F(AbcHighlighterTest, RecoloursALineAsItChanges)
{
    // Inserting % at 11 turns the rest of that line into a comment, but the K:D line above keeps
    // its colours.
    editor.setSelStart(11);
    editor.setSelText(u"%"_s);
    expectLook(editor, 16, kComment);
    expectLook(editor, 0, kFieldName);
}

TEST_F(AbcHighlighterTest, ColoursNothingWhileColouringIsOff)
{
    gColoringOn = false;
    editor.setSelStart(11);
    editor.setSelText(u"%"_s);
    // With colouring off, a full recolour leaves the old colours, so the quote at 12 still looks
    // quoted.
    editor.ColorerABC(true);
    expectLook(editor, 12, kQuoted);

    gColoringOn = true;
    editor.ColorerABC(true);
    expectLook(editor, 12, kComment);
}

TEST_F(AbcHighlighterTest, ShowsTextInsertedInItsOwnColourWhileColouringIsOff)
{
    const QColor blue(0, 0, 255);
    const QColor grey(150, 150, 150);
    editor.setText({});
    gColoringOn = false;
    editor.setSelColor(blue);
    // Positions 14 and 24 are a | and a ( inside the inserted text. They keep blue and grey
    // instead of taking the bar or other colours.
    editor.setSelText(u" Path     : /a|b.abc\r\n"_s);
    editor.setSelColor(grey);
    editor.setSelText(u"  (none)"_s);
    gColoringOn = true;

    EXPECT_EQ(shownFormat(editor, 14).foreground().color(), blue);
    EXPECT_EQ(shownFormat(editor, 24).foreground().color(), grey);

    // A new text is coloured as usual again.
    editor.setText(kTune);
    expectLook(editor, 15, kNote);
}

TEST_F(AbcHighlighterTest, WholeColouringDropsTheSelectionAndKeepsTheView)
{
    editor.resize(300, 200);
    editor.show();
    editor.setText(kTune.repeated(100));
    editor.setSelStart(30);
    editor.setSelLength(10);
    editor.verticalScrollBar()->setValue(60);
    // Both flags are switched off before the call, and the test expects them back on afterwards.
    gEditEventsOn = false;
    gSelChangeOn = false;
    QSignalSpy textChanged(&editor, &QPlainTextEdit::textChanged);

    editor.ColorerABC(true);

    EXPECT_EQ(editor.SelStart(), 30);
    EXPECT_EQ(editor.SelLength(), 0);
    EXPECT_EQ(editor.firstVisibleLine(), 60);
    EXPECT_TRUE(gEditEventsOn);
    EXPECT_TRUE(gSelChangeOn);
    EXPECT_EQ(textChanged.count(), 0) << "colouring is no change of the text";
}

namespace {

const QColor kMarkColour(255, 255, 0);

// The CR LF positions of the text shown on the mark colour.
QList<int> markedPositions(const AbcEditor &editor)
{
    QList<int> positions;
    for (int position = 0; position < editor.Text().size(); ++position) {
        const QBrush background = shownFormat(editor, position).background();
        if (background.style() != Qt::NoBrush && background.color() == kMarkColour)
            positions.append(position);
    }
    return positions;
}

} // namespace

TEST_F(AbcHighlighterTest, MarksShowOverTheColoursAndTouchNothingElse)
{
    editor.setSelStart(5);
    editor.setSelLength(2);
    QSignalSpy textChanged(&editor, &QPlainTextEdit::textChanged);
    QSignalSpy caretMoved(&editor, &QPlainTextEdit::cursorPositionChanged);

    // The range 8 to 11 covers "y", CR, LF and the opening quote, so both 8 and 11 are marked.
    // Neither line end shows up in the list.
    editor.markRanges({{2, 1}, {15, 2}, {8, 4}}, kMarkColour);

    EXPECT_EQ(markedPositions(editor), QList<int>({2, 8, 11, 15, 16})) << "a range over a line end marks both parts";
    expectLook(editor, 15, kNote);
    expectLook(editor, 16, kBar);
    EXPECT_EQ(editor.Text(), kTune);
    EXPECT_EQ(textChanged.count(), 0);
    EXPECT_EQ(caretMoved.count(), 0);
    EXPECT_EQ(editor.SelStart(), 5);
    EXPECT_EQ(editor.SelLength(), 2);
    EXPECT_FALSE(editor.document()->isUndoAvailable());
}

TEST_F(AbcHighlighterTest, MarksStayWithTheirLineUntilItsTextChanges)
{
    editor.markRanges({{2, 1}, {15, 2}}, kMarkColour);
    editor.setSelStart(9);
    // The 8 inserted characters put a new line before the quoted line, so the marks at 15 and 16
    // move to 23 and 24.
    editor.setSelText(u"\r\nT:Reel"_s);
    EXPECT_EQ(markedPositions(editor), QList<int>({2, 23, 24})) << "a line added between moves the marks along";

    editor.setSelStart(19);
    // Position 19 is the start of the moved line, so typing there drops that line's marks; the
    // mark at 2 on the first line stays.
    editor.setSelText(u"x"_s);
    EXPECT_EQ(markedPositions(editor), QList<int>({2})) << "a changed line loses its marks";
}

TEST_F(AbcHighlighterTest, ANewTextComesWithoutTheMarksOfTheOld)
{
    // setText with the same text still drops every mark.
    editor.markRanges({{0, 3}, {15, 2}}, kMarkColour);
    editor.setText(kTune);
    EXPECT_EQ(markedPositions(editor), QList<int>());
}

TEST_F(AbcHighlighterTest, ClearingRemovesEveryMarkAlsoWhileColouringIsOff)
{
    // clearMarks is tried with colouring on and off; either way the note's own colour shows again
    // afterwards.
    for (const bool colouring : {true, false}) {
        SCOPED_TRACE(colouring);
        gColoringOn = colouring;
        editor.markRanges({{2, 1}, {15, 2}}, kMarkColour);
        EXPECT_EQ(markedPositions(editor), QList<int>({2, 15, 16}));
        editor.clearMarks();
        EXPECT_EQ(markedPositions(editor), QList<int>());
        expectLook(editor, 15, kNote);
    }
}
