/*
 * Tests the AutoText feature. F3 in the editor replaces the code at the caret, or the selection,
 * with that entry's text. Alt+F3 stores the selection under a typed code. The fp_inser window
 * lists, edits, inserts and deletes entries and writes the table file. Each test writes a table
 * with useTable and reloads it through Lire_insAuto. It then sends keys with QTest or calls the
 * window's button handlers, and checks the editor text, the prompter's boxes and the bytes of
 * insauto.dat.
 */
#include "editortoolsfixture.h"

#include "platform/rtftext.h"
#include "testpaths.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Uses the table's own format, so tests do not restate the layout. The expected bytes elsewhere
// show it: a count line, then each code and text in double quotes, with inner quotes doubled and
// line ends as CRLF.
QByteArray tableFile(const QList<AutoTextEntry> &entries)
{
    return AutoTextTable::format(entries).toUtf8();
}

} // namespace

class AutoTextTest : public EditorToolsTest
{
protected:
    void useTable(const QList<AutoTextEntry> &entries)
    {
        writeBytes(tablePath(), tableFile(entries));
        // The fixture built autoText on this same path, so the reload reads what was just written.
        autoText.Lire_insAuto();
    }

    QString tablePath() const { return folder.filePath(u"insauto.dat"_s); }

    void pressF3(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&editor, Qt::Key_F3, modifiers);
    }
};

TEST_F(AutoTextTest, F3ReplacesTheCodeAtTheCaretOrTheSelection)
{
    // Order matters: the match is case-sensitive, so "Rf" is skipped, and the first "rf" wins over
    // "second rf". "abc]" comes before "abc", so a code ending in a bracket must match whole.
    useTable({{u"Rf"_s, u"upper"_s}, {u"rf"_s, u"|:abc:|"_s}, {u"abc]"_s, u"chord"_s},
              {u"abc"_s, u"plain"_s}, {u"rf"_s, u"second rf"_s}});
    const struct
    {
        const char *why;
        QString text;
        int selStart;
        int selLength;
        QString result;
    } cases[] = {
        {"a selection with blanks is replaced whole", u"x  rf  y"_s, 1, 6, u"x|:abc:|y"_s},
        {"the word at the caret; the first of two entries wins, by case", u"a rf b"_s, 3, 0, u"a |:abc:| b"_s},
        {"a closing bracket belongs to the code", u"K:D\r\nx abc]\r\n"_s, 8, 0, u"K:D\r\nx chord\r\n"_s},
        {"caret right after a blank takes the word after it", u"| rf|"_s, 2, 0, u"| |:abc:||"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        edit(c.text, c.selStart, c.selLength);
        pressF3();
        EXPECT_EQ(editor.Text(), c.result);
    }
    EXPECT_TRUE(prompter->shown.isEmpty());
}

TEST_F(AutoTextTest, F3WithoutAnEntryWarnsAndMovesTheCaretAfterTheCode)
{
    useTable({{u"rf"_s, u"x"_s}});
    edit(u"a zz b"_s, 3);
    pressF3(Qt::ShiftModifier);
    EXPECT_EQ(editor.Text(), u"a zz b"_s);
    // Caret 3 sits inside "zz". After the warning it moves to 4, just past the code, and the text
    // stays unchanged.
    EXPECT_EQ(editor.SelStart(), 4);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown.at(0).icon, Prompter::Icon::Warning);

    prompter->shown.clear();
    edit(u"a zz b"_s, 3);
    editor.setLocked(true);
    // With the editor locked and no current tune, F3 must show nothing.
    gKTuneCur.clear();
    pressF3();
    EXPECT_TRUE(prompter->shown.isEmpty()) << "F3 does nothing in view mode";
}

TEST_F(AutoTextTest, F3InsertsAFormattedEntryAsItsText)
{
    useTable({{u"fm"_s, u"{\\rtf1{\\colortbl ;\\red0\\green0\\blue255;}\\cf1 ab\\par cd}"_s}});
    edit(u"x fm"_s, 4);
    pressF3();
    // The RTF entry is inserted as its plain text, with \par becoming CRLF.
    EXPECT_EQ(editor.Text(), u"x ab\r\ncd"_s);
}

TEST_F(AutoTextTest, AltF3StoresTheSelectionUnderATypedCode)
{
    edit(u"|:abc\r\ndef:|"_s, 0, 12);
    // Both "r f" and " r f" hold a blank inside the code and are refused, so three prompts are
    // needed before "rf" is stored.
    prompter->inputs = {u"r f"_s, u" r f"_s, u"rf"_s};
    QTest::keyClick(&editor, Qt::Key_F3, Qt::AltModifier);
    EXPECT_EQ(prompter->prompts.size(), 3) << "a blank inside the code asks again";
    EXPECT_EQ(prompter->shown.size(), 2);
    EXPECT_EQ(readBytes(tablePath()), " 1 \r\n\"rf\"\r\n\"|:abc\r\ndef:|\"\r\n");

    // A leading blank asks for the formatting to be kept, so the entry is stored as RTF. Its plain
    // text has LF where the selection had CRLF.
    prompter->inputs = {u" fmt"_s};
    QTest::keyClick(&editor, Qt::Key_F3, Qt::AltModifier);
    ASSERT_EQ(autoText.table().entries().size(), 2);
    EXPECT_TRUE(isRtf(autoText.table().entries().at(1).text)) << "a leading blank keeps the formatting";
    EXPECT_EQ(fragmentFromRtf(autoText.table().entries().at(1).text).toPlainText(), u"|:abc\ndef:|"_s);
}

TEST_F(AutoTextTest, AltF3OnAnExistingCodeAsksBeforeReplacing)
{
    useTable({{u"rf"_s, u"old"_s}, {u"rf"_s, u"second"_s}});
    const QByteArray before = readBytes(tablePath());
    edit(u"new"_s, 0, 3);
    prompter->inputs = {u"rf"_s};
    prompter->answers = {Prompter::Answer::No};
    QTest::keyClick(&editor, Qt::Key_F3, Qt::AltModifier);
    // No leaves the file byte for byte as it was.
    EXPECT_EQ(readBytes(tablePath()), before);

    prompter->inputs = {u"rf"_s};
    prompter->answers = {Prompter::Answer::Yes};
    QTest::keyClick(&editor, Qt::Key_F3, Qt::AltModifier);
    // Yes replaces only the first "rf" entry; the second one with the same code is kept.
    EXPECT_EQ(autoText.table().entries(), (QList<AutoTextEntry>{{u"rf"_s, u"new"_s}, {u"rf"_s, u"second"_s}}));
}

TEST_F(AutoTextTest, AltF3StoresNothingWithoutSelectionOrCode)
{
    const struct
    {
        const char *why;
        int selLength;
        std::optional<QString> answer;
    } cases[] = {
        {"nothing selected", 0, u"rf"_s},
        {"cancelled", 2, std::nullopt},
        {"blanks only", 2, u"   "_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        edit(u"ab"_s, 0, c.selLength);
        // A nullopt input is the prompt being cancelled.
        prompter->inputs = {c.answer};
        QTest::keyClick(&editor, Qt::Key_F3, Qt::AltModifier);
        EXPECT_TRUE(autoText.table().entries().isEmpty());
    }
}

TEST_F(AutoTextTest, WindowDisablesEntryControlsUntilAnEntryIsSelected)
{
    useTable({{u"a"_s, u"A"_s}, {u"b"_s, u"B"_s}});
    // Locked editor, so the later Insert must refuse with one box and still hide the window.
    editor.setLocked(true);
    autoText.showFor(&editor, &editor);
    EXPECT_EQ(autoText.lst_code->count(), 2);
    for (QWidget *control : {static_cast<QWidget *>(autoText.txt_code), static_cast<QWidget *>(autoText.txt_remp),
                             static_cast<QWidget *>(autoText.bt_sup), static_cast<QWidget *>(autoText.bt_Inser)})
        EXPECT_FALSE(control->isEnabled());

    // Selecting a row enables the entry controls and fills them with that entry's code and text.
    autoText.lst_code->setCurrentRow(1);
    EXPECT_TRUE(autoText.txt_code->isEnabled() && autoText.bt_sup->isEnabled() && autoText.bt_Inser->isEnabled());
    EXPECT_EQ(autoText.txt_code->text(), u"b"_s);
    EXPECT_EQ(autoText.txt_remp->toPlainText(), u"B"_s);

    autoText.bt_Inser_Click();
    ASSERT_EQ(prompter->shown.size(), 1) << "the editor is in view mode";
    EXPECT_FALSE(autoText.isVisible());
}

TEST_F(AutoTextTest, WindowEditsEntriesAndWritesThemOnClose)
{
    useTable({{u"a"_s, u"A"_s}});
    autoText.showFor(&editor, &editor);
    autoText.lst_code->setCurrentRow(0);
    QTest::keyClicks(autoText.txt_code, u"x"_s);
    // Typing in the code box renames the list item as each key is typed.
    EXPECT_EQ(autoText.lst_code->item(0)->text(), u"ax"_s);
    QTest::keyClick(autoText.txt_code, Qt::Key_Space);
    ASSERT_EQ(prompter->shown.size(), 1) << "a blank is refused";
    EXPECT_EQ(autoText.txt_code->text(), u"ax"_s);
    autoText.txt_remp->setPlainText(u"one\ntwo \"q\""_s);

    autoText.close();
    EXPECT_FALSE(autoText.isVisible()) << "the title bar's button closes as Close does";
    // The LF typed in the text box is written as CRLF, and each quote is doubled.
    EXPECT_EQ(readBytes(tablePath()), " 1 \r\n\"ax\"\r\n\"one\r\ntwo \"\"q\"\"\"\r\n");
}

TEST_F(AutoTextTest, NewAndDeleteKeepTheListInStep)
{
    useTable({{u"a"_s, u"A"_s}, {u"b"_s, u"B"_s}});
    autoText.showFor(&editor, &editor);
    autoText.bt_new_Click();
    // The new entry is numbered one past the entry count: 2 entries give NewCode3, and later 1
    // entry gives NewCode2.
    EXPECT_EQ(autoText.table().entries().last(), (AutoTextEntry{u"NewCode3"_s, u"NewText3"_s}));
    EXPECT_EQ(autoText.lst_code->currentRow(), 2);

    autoText.lst_code->setCurrentRow(0);
    autoText.bt_sup_Click();
    // Deleting row 0 selects the new first entry. Deleting the last row selects the entry above
    // it.
    EXPECT_EQ(autoText.lst_code->currentRow(), 0) << "the new first entry";
    EXPECT_EQ(autoText.txt_code->text(), u"b"_s);
    autoText.lst_code->setCurrentRow(1);
    autoText.bt_sup_Click();
    EXPECT_EQ(autoText.txt_code->text(), u"b"_s) << "the entry above";
    autoText.bt_new_Click();
    EXPECT_EQ(autoText.table().entries().last().code, u"NewCode2"_s);

    prompter->answers = {Prompter::Answer::Yes};
    autoText.bt_suptout_Click();
    // After deleting all entries the file holds only a zero count, and the entry controls are
    // disabled.
    EXPECT_EQ(readBytes(tablePath()), " 0 \r\n");
    EXPECT_FALSE(autoText.bt_sup->isEnabled() || autoText.txt_code->isEnabled());
    autoText.bt_esc_Click();
}

TEST_F(AutoTextTest, InsertWritesTheEntryIntoTheEditor)
{
    useTable({{u"a"_s, u"|:abc:|"_s}});
    edit(u"xy"_s, 1);
    autoText.showFor(&editor, &editor);
    autoText.lst_code->setCurrentRow(0);
    autoText.bt_Inser_Click();
    EXPECT_EQ(editor.Text(), u"x|:abc:|y"_s);
    EXPECT_FALSE(autoText.isVisible());
}

TEST_F(AutoTextTest, ReportsADamagedTableAndKeepsItBeforeRewriting)
{
    // The count says 2 but only three quoted lines follow, so the second entry is incomplete. The
    // one complete entry is kept and listed.
    const QByteArray damaged = " 2 \r\n\"a\"\r\n\"A\"\r\n\"b\"\r\n";
    writeBytes(tablePath(), damaged);
    autoText.Lire_insAuto();
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown.at(0).text.startsWith(u"Context: Lire_insAuto"_s));
    EXPECT_EQ(autoText.lst_code->count(), 1);

    autoText.bt_new_Click();
    // The first write after a damaged read keeps the damaged file as .bak.
    EXPECT_EQ(readBytes(tablePath() + u".bak"_s), damaged);
}

TEST_F(AutoTextTest, EditingAMultiLineTextKeepsItsLineEnds)
{
    useTable({{u"t"_s, u"T:Title\r\nK:D"_s}});
    autoText.showFor(&editor, &editor);
    autoText.lst_code->setCurrentRow(0);
    autoText.txt_remp->moveCursor(QTextCursor::End);
    QTest::keyClicks(autoText.txt_remp, u"m"_s);
    // Typing into a multi-line text keeps its CRLF line ends in the stored entry.
    EXPECT_EQ(autoText.table().entries().at(0).text, u"T:Title\r\nK:Dm"_s);
    autoText.bt_esc_Click();
}
