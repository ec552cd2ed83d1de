/*
 * Drives a ReferencePane through its public handlers on a real text pane and search box, inside a
 * temporary user folder. Choosing a text by index fills the pane with its styling and lock. The
 * personal notes choice reads and writes a notes file, saving only on focus loss, and reports read
 * or write failures through the scripted prompter. Link choices open a web address on any click,
 * and the pane steers Ctrl+F and Enter away from their usual handling.
 */
#include "editor/referencepane.h"

#include "app/general.h"
#include "platform/urlopener.h"
#include "scriptedprompter.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Members are built in declaration order, so the folder and prompter exist before the pane. Both
// edit widgets are children of window, which deletes them after the pane is gone.
class ReferencePaneTest : public ::testing::Test
{
protected:
    ReferencePaneTest()
    {
        // The tests find the notes at user/refperso.txt under this folder, which is why the user
        // subfolder is made here.
        gDirUser = folder.path();
        gLangue = u"English"_s;
        QDir(folder.path()).mkdir(u"user"_s);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(txt_Ref);
        layout->addWidget(txt_findInRefs);
        // Each address the pane asks to open is recorded instead of reaching the platform. The
        // previous opener is kept so the destructor can put it back.
        previousOpener = setUrlOpener([this](const QUrl &url) {
            openedUrls.append(url);
            return true;
        });
    }

    ~ReferencePaneTest() override
    {
        setUrlOpener(previousOpener);
        // Clearing the global keeps later tests from using a folder that QTemporaryDir deletes
        // along with the fixture.
        gDirUser.clear();
    }

    QString notes() const { return QString::fromUtf8(readBytes(ReferencePane::notesPath())); }

    QTemporaryDir folder;
    ScriptedPrompter *prompter = ScriptedPrompter::install();
    QWidget window;
    QPlainTextEdit *txt_Ref = new QPlainTextEdit(&window);
    QLineEdit *txt_findInRefs = new QLineEdit(&window);
    ReferencePane pane{txt_Ref, txt_findInRefs};
    QList<QUrl> openedUrls;
    UrlOpener previousOpener;
};

} // namespace

TEST_F(ReferencePaneTest, ShowsEachChoiceFromItsSource)
{
    // One row per choice, by index. A point size of 0 marks the choice whose closing text format
    // is not checked.
    const struct
    {
        const char *tag;
        bool isLocked;
        bool wraps;
        double pointSize;
        QColor colour;
    } choices[] = {
        {"1.6", true, false, 8, Qt::black},
        {"1.7.6", true, false, 8, Qt::black},
        {"2.0", true, true, 0, {}},
        {"perso", false, true, 9, Qt::black},
        {"plus", true, false, 9, Qt::blue},
        {"2.1", true, false, 9, Qt::blue},
    };
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        // Filling the pane first shows that a choice replaces the text. A result over 40
        // characters cannot be the 7 of "earlier".
        txt_Ref->setPlainText(u"earlier"_s);
        pane.opt_abc_Click(index);
        EXPECT_EQ(pane.tag(), QString::fromLatin1(choices[index].tag));
        EXPECT_EQ(txt_Ref->isReadOnly(), choices[index].isLocked);
        EXPECT_EQ(txt_Ref->lineWrapMode() == QPlainTextEdit::WidgetWidth, choices[index].wraps);
        EXPECT_GT(txt_Ref->toPlainText().size(), 40) << "nothing of the earlier text";
        EXPECT_EQ(txt_Ref->textCursor().position(), 0);
        // The character format at the document's end shows how the loaded text is styled. Blue and
        // underlined go together, as in choices 4 and 5.
        QTextCursor last(txt_Ref->document());
        last.movePosition(QTextCursor::End);
        if (choices[index].pointSize > 0) {
            EXPECT_EQ(last.charFormat().fontPointSize(), choices[index].pointSize);
            EXPECT_EQ(last.charFormat().foreground().color(), choices[index].colour);
            EXPECT_EQ(last.charFormat().fontUnderline(), choices[index].colour == Qt::blue);
        }
    }
    EXPECT_TRUE(prompter->shown.isEmpty());
}

TEST_F(ReferencePaneTest, StartsTheNotesFromTheDefaultTextAndSavesThemOnLeaving)
{
    // With no notes file the pane shows a default text, but writes nothing until it loses focus.
    pane.opt_abc_Click(ReferencePane::kNotesChoice);
    EXPECT_FALSE(QFile::exists(ReferencePane::notesPath()));
    EXPECT_FALSE(txt_Ref->toPlainText().isEmpty());

    txt_Ref->setPlainText(u"reels in A\nslow airs"_s);
    pane.txt_Ref_LostFocus();
    // Line breaks from the editor are saved as CR LF.
    EXPECT_EQ(notes(), u"reels in A\r\nslow airs"_s);

    // Losing focus while another text is shown must leave the notes file as it was.
    pane.opt_abc_Click(0);
    pane.txt_Ref_LostFocus();
    EXPECT_EQ(notes(), u"reels in A\r\nslow airs"_s) << "another text is never written over the notes";

    pane.opt_abc_Click(ReferencePane::kNotesChoice);
    EXPECT_EQ(txt_Ref->toPlainText(), u"reels in A\nslow airs"_s);
}

TEST_F(ReferencePaneTest, NeverSavesNotesThatCouldNotBeRead)
{
    pane.opt_abc_Click(0);
    const QString reference = txt_Ref->toPlainText();
    // A directory standing at the notes path makes reading the notes fail.
    QDir(folder.path()).mkpath(u"user/refperso.txt"_s);

    pane.opt_abc_Click(ReferencePane::kNotesChoice);
    // The read failure is reported once, with the OptAbc context, and the pane keeps the reference
    // text it already showed.
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown.at(0).text.startsWith(u"Context: OptAbc"_s));
    EXPECT_EQ(txt_Ref->toPlainText(), reference);

    pane.txt_Ref_LostFocus();
    // Neither way of saving writes the shown reference text as notes, so no second message
    // appears.
    pane.savePersonalNotes();
    EXPECT_EQ(prompter->shown.size(), 1) << "no attempt to save the reference text as notes";
}

TEST_F(ReferencePaneTest, ReportsANotesFileThatCannotBeWritten)
{
    // A plain file in place of the user folder makes the notes path unwritable.
    QDir(folder.path()).rmdir(u"user"_s);
    writeBytes(folder.filePath(u"user"_s), "a file where the folder should be");
    pane.opt_abc_Click(ReferencePane::kNotesChoice);
    pane.txt_Ref_LostFocus();
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown.at(0).text.startsWith(u"Context: txtRefLostFocus"_s));
    EXPECT_FALSE(txt_Ref->toPlainText().isEmpty()) << "the notes stay in the pane";
}

// Only choices 4 and 5 carry an address. A left click anywhere in the viewport opens it once; the
// other choices open nothing.
TEST_F(ReferencePaneTest, OpensTheWebDocumentOfALinkChoiceOnAnyClick)
{
    const struct
    {
        int index;
        QString url;
    } cases[] = {
        {4, QString::fromLatin1(ReferencePane::kAbcPlusHost) + u"/abcplus_en-2012-03-30.zip"_s},
        {5, QString::fromLatin1(ReferencePane::kAbcStandardHost) + u"/wiki/abc:standard:v2.1"_s},
        {0, {}},
        {2, {}},
        {3, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        openedUrls.clear();
        pane.opt_abc_Click(c.index);
        QTest::mouseClick(txt_Ref->viewport(), Qt::LeftButton);
        EXPECT_EQ(openedUrls, c.url.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(c.url)});
    }
}

TEST_F(ReferencePaneTest, CtrlFLeadsToTheSearchBoxAndEnterSearchesWithoutTyping)
{
    // Focus can only be checked in a window that is shown and active.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    pane.opt_abc_Click(0);
    txt_Ref->setFocus();
    txt_findInRefs->setText(u"repeat"_s);

    QTest::keyClick(txt_Ref, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(txt_Ref->hasFocus()) << "Ctrl+Shift+F is not Ctrl+F";
    QTest::keyClick(txt_Ref, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(txt_findInRefs->hasFocus());
    // The search text is selected on arrival, so typing replaces it.
    EXPECT_EQ(txt_findInRefs->selectedText(), u"repeat"_s);

    QSignalSpy returns(txt_findInRefs, &QLineEdit::returnPressed);
    QTest::keyClick(txt_findInRefs, Qt::Key_Return);
    EXPECT_EQ(txt_findInRefs->text(), u"repeat"_s);
    // Return neither changes the search text nor reaches the line edit's returnPressed signal.
    EXPECT_EQ(returns.count(), 0) << "Enter is dropped";
}
