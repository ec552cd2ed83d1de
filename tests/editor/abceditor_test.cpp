/*
 * Tests AbcEditor, a QPlainTextEdit whose text, selection and line queries all use positions
 * counted with CR LF line ends. The editor starts locked and grey, and typing works only after
 * setLocked(false). Other tests cover the signal counts, the lack of undo, and how
 * applyFontSettings reads its font through the global gIni.
 */
#include "editor/abceditor.h"

#include "app/general.h"
#include "app/inifile.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// X:1 at 0, T:A at 5, a line with a non-breaking space and a tab at 10,
// an empty line at 19, |:ab:| at 21; 27 characters.
const QString kTune = u"X:1\r\nT:A\r\nab\u00a0c\td|\r\n\r\n|:ab:|"_s;

class AbcEditorTest : public ::testing::Test
{
protected:
    // Each test gets a new editor holding kTune, so the positions in kTune's comment hold at the
    // start of every test.
    AbcEditorTest() { editor.setText(kTune); }

    AbcEditor editor;
};

} // namespace

TEST_F(AbcEditorTest, GivesBackItsTextWithCrLfLineEnds)
{
    // kTune has five lines: X:1, T:A, the tab line, the empty line and the repeat line.
    EXPECT_EQ(editor.Text(), kTune);
    EXPECT_EQ(editor.lineCount(), 5);

    // LF and lone CR line ends both come back as CR LF.
    editor.setText(u"a\nb\rc\r\n"_s);
    EXPECT_EQ(editor.Text(), u"a\r\nb\r\nc\r\n"_s);

    editor.setText({});
    EXPECT_EQ(editor.Text(), QString());
}

// Each setText, setSelText and accepted keystroke raises textChanged exactly once.
TEST_F(AbcEditorTest, RaisesOneChangeForEachChangeOfText)
{
    QSignalSpy changes(&editor, &QPlainTextEdit::textChanged);
    editor.setText(kTune + u"\r\nabc"_s);
    EXPECT_EQ(changes.count(), 1);
    editor.setSelText(u"|"_s);
    EXPECT_EQ(changes.count(), 2);
    editor.setLocked(false);
    QTest::keyClick(&editor, Qt::Key_A);
    EXPECT_EQ(changes.count(), 3);
}

namespace {
struct SelectionCase
{
    const char *why;
    int start;
    int length;
    int readStart;
    int readLength;
    QString text;
};

// A position between CR and LF is moved back to the CR. An end at 9 becomes 8, so length 4 reads
// as 3. A start at 9 becomes 8, so the selection reads "\r\na". Starts and ends past the text are
// clamped to its 27 characters.
const SelectionCase kSelectionCases[] = {
    {"caret only", 6, 0, 6, 0, u""_s},
    {"inside a line", 5, 3, 5, 3, u"T:A"_s},
    {"over a line end", 6, 6, 6, 6, u":A\r\nab"_s},
    {"a whole line with its line end", 5, 5, 5, 5, u"T:A\r\n"_s},
    {"ending between CR and LF stops at the line end", 5, 4, 5, 3, u"T:A"_s},
    {"starting between CR and LF starts at the line end", 9, 3, 8, 3, u"\r\na"_s},
    {"non-breaking space and tab kept", 12, 4, 12, 4, u"\u00a0c\td"_s},
    {"the empty line", 17, 4, 17, 4, u"\r\n\r\n"_s},
    {"the whole text", 0, 27, 0, 27, kTune},
    {"longer than the text", 21, 50, 21, 6, u"|:ab:|"_s},
    {"beyond the text", 40, 3, 27, 0, u""_s},
};
} // namespace

TEST_F(AbcEditorTest, ReadsAndSetsTheSelectionInCrLfPositions)
{
    for (const SelectionCase &c : kSelectionCases) {
        SCOPED_TRACE(c.why);
        editor.setSelStart(c.start);
        editor.setSelLength(c.length);
        EXPECT_EQ(editor.SelStart(), c.readStart);
        EXPECT_EQ(editor.SelLength(), c.readLength);
        EXPECT_EQ(editor.SelText(), c.text);
    }
}

TEST_F(AbcEditorTest, ReplacesTheSelectionWithCrLfText)
{
    editor.setSelStart(7);
    editor.setSelLength(3);
    // Start 7, length 3 replaces "A\r\n" with 8 characters, so the caret ends at 7 + 8 = 15 with
    // nothing selected.
    editor.setSelText(u"B\r\nC:x\r\n"_s);

    EXPECT_EQ(editor.Text(), u"X:1\r\nT:B\r\nC:x\r\nab\u00a0c\td|\r\n\r\n|:ab:|"_s);
    EXPECT_EQ(editor.SelStart(), 15);
    EXPECT_EQ(editor.SelLength(), 0);
}

TEST_F(AbcEditorTest, AnswersLineQueriesAtTheCaret)
{
    editor.setSelStart(23);
    EXPECT_EQ(editor.caretLine(), 4);
    EXPECT_EQ(editor.lineIndex(editor.caretLine()), 21);
    EXPECT_EQ(editor.lineFromChar(11), 2);
    EXPECT_EQ(editor.lineLength(2), 7);
    EXPECT_EQ(editor.lineLength(3), 0);
}

TEST_F(AbcEditorTest, KeepsNoUndoOfItsOwn)
{
    editor.setLocked(false);
    editor.setSelStart(0);
    QTest::keyClicks(&editor, u"%"_s);
    editor.setSelText(u"x"_s);
    ASSERT_EQ(editor.Text(), u"%x"_s + kTune);

    // undo is called after both a keystroke and setSelText, and the text must stay as it was.
    editor.undo();

    EXPECT_EQ(editor.Text(), u"%x"_s + kTune);
    EXPECT_FALSE(editor.document()->isUndoAvailable());
}

TEST_F(AbcEditorTest, LockedRefusesTypingButMovesTheCaret)
{
    // A new editor is locked: typing is dropped, but End still moves the caret to 3, the end of
    // "X:1".
    ASSERT_TRUE(editor.isLocked());
    EXPECT_EQ(editor.lineWrapMode(), QPlainTextEdit::NoWrap);
    QTest::keyClicks(&editor, u"abc"_s);
    QTest::keyClick(&editor, Qt::Key_End);
    EXPECT_EQ(editor.Text(), kTune);
    EXPECT_EQ(editor.SelStart(), 3);
    EXPECT_EQ(editor.palette().color(QPalette::Base), QColor(0xEF, 0xEF, 0xEF));

    editor.setLocked(false);
    // Once unlocked, the 0 is typed at the caret, which End left at 3.
    QTest::keyClicks(&editor, u"0"_s);
    EXPECT_EQ(editor.Text().left(5), u"X:10\r"_s);
    EXPECT_EQ(editor.palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xFF));
}

TEST(AbcEditor, TellsTheFirstVisibleLineAndTheCharacterAtAPoint)
{
    AbcEditor editor;
    editor.resize(300, 200);
    editor.show();
    editor.setText(u"abc|\r\n"_s.repeated(300));
    editor.verticalScrollBar()->setValue(120);

    EXPECT_EQ(editor.firstVisibleLine(), 120);
    QTextCursor thirdOfLine121(editor.document()->findBlockByNumber(121));
    thirdOfLine121.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    EXPECT_EQ(editor.charFromPos(editor.cursorRect(thirdOfLine121).center()), editor.lineIndex(121) + 2);
}

namespace {
struct FontCase
{
    const char *why;
    const char *name;  // null: no FontName key
    const char *size;  // null: no FontSize key
    bool accepted;
    QString family;
    double pointSize;
};

// A null name or size means the key is left out. Sizes that are empty, not a number or 0 are
// refused. A missing key falls back to Courier New at 10 points.
const FontCase kFontCases[] = {
    {"no keys", nullptr, nullptr, true, u"Courier New"_s, 10},
    {"name and size", "DejaVu Sans Mono", "12", true, u"DejaVu Sans Mono"_s, 12},
    {"fractional size", nullptr, "10.5", true, u"Courier New"_s, 10.5},
    {"size not a number", "DejaVu Sans Mono", "big", false, {}, 0},
    {"empty size", nullptr, "", false, {}, 0},
    {"size zero", nullptr, "0", false, {}, 0},
};
} // namespace

TEST(AbcEditor, TakesItsFontFromTheSettings)
{
    // gIni is global, so it is saved here and restored after the loop for the tests that follow.
    IniFile *const previous = gIni;
    for (const FontCase &c : kFontCases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir folder;
        IniFile settings(folder.filePath(u"fidcrest.ini"_s));
        if (c.name)
            settings.writeValue(u"Editeur"_s, u"FontName"_s, QString::fromUtf8(c.name));
        if (c.size)
            settings.writeValue(u"Editeur"_s, u"FontSize"_s, QString::fromUtf8(c.size));
        gIni = &settings;
        AbcEditor editor;
        const QFont before = editor.font();

        // The editor is built before the call, so a refused setting can be compared against the
        // font it started with.
        const Status applied = editor.applyFontSettings();

        EXPECT_EQ(applied.ok(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(editor.font().family(), c.family);
            EXPECT_EQ(editor.font().pointSizeF(), c.pointSize);
        } else {
            // On refusal the error text quotes the bad size, and the font stays as it was before.
            EXPECT_TRUE(applied.error().contains(QString::fromUtf8(c.size))) << applied.error().toStdString();
            EXPECT_EQ(editor.font(), before);
        }
    }
    gIni = previous;
}
