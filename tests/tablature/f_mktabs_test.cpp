/*
 * Drives the tablature maker dialog f_mktabs through its buttons, fields and fingering grid, with
 * file dialogs answered by ScriptedDialogs and message boxes by the scripted prompter. SetUp
 * builds and shows a maker that owns its dialogs object, while the fixture keeps a raw pointer to
 * queue answers and read what was proposed. Test files are written with saveTablatureFile through
 * the resource template into a temporary folder, then opened through the queued open dialog, so
 * saving, reopening and the modified flag can be compared byte by byte.
 */
#include "tablature/f_mktabs.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/resourcefolder.h"
#include "platform/filesizesignal.h"
#include "platform/textfile.h"
#include "platform/urlopener.h"
#include "scriptedprompter.h"
#include "filesizelimit.h"
#include "tablature/fingeringgridview.h"
#include "tablature/tablaturefile.h"
#include "tablature/tablaturesaving.h"
#include "tablaturefixtures.h"
#include "testpaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QGroupBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Answers the maker's file dialogs from queues and records what they proposed.
class ScriptedDialogs : public TablatureDialogs
{
public:
    std::optional<QString> chooseFileToOpen() override
    {
        // Counted on every showing, so a test can prove that a cancelled question never reached
        // the open dialog.
        ++opensShown;
        return next(opens);
    }
    std::optional<QString> chooseFileToSave(const QString &suggestedName) override
    {
        // Recorded before answering, so a test sees both whether the save dialog came and which
        // name it offered.
        proposedNames << suggestedName;
        return next(saves);
    }
    std::optional<QString> choosePicture() override { return next(pictures); }

    QList<std::optional<QString>> opens;
    QList<std::optional<QString>> saves;
    QList<std::optional<QString>> pictures;
    QStringList proposedNames;
    int opensShown = 0;

private:
    static std::optional<QString> next(QList<std::optional<QString>> &queue)
    {
        // Answers are handed out in queue order; once the queue is empty every dialog answers
        // std::nullopt, as if no file was chosen.
        return queue.isEmpty() ? std::nullopt : queue.takeFirst();
    }
};

class MakerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLangue = "English";
        // With this path the maker shows no abcm2ps notice; HelpAndAbcm2psNotice sets another one
        // to see it.
        gToolAbcm2ps = "/usr/bin/abcm2ps";
        prompter = ScriptedPrompter::install();
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        // The maker takes ownership of the dialogs; the raw pointer in dialogs stays valid only
        // while the maker lives.
        maker = new f_mktabs(std::move(scripted));
        maker->show();
    }
    // maker is a QPointer, so it reads null if the maker was already deleted, and deleting null
    // does nothing.
    void TearDown() override { delete maker.data(); }

    // Texts come from the English language texts of the maker's section, so expectations follow
    // the shipped wording.
    QString text(const char *key) const { return GetLangString("TabMker", key); }

    QString writeWhistle(const QString &name, bool isTemplate = false)
    {
        TablatureDefinition whistle = whistleDefinition();
        whistle.isTemplate = isTemplate;
        const QString path = files.filePath(name);
        // Written through the same template and resource folder as the shipped file, so the bytes
        // are those of a normal save.
        EXPECT_TRUE(saveTablatureFile(whistle, resourcePath("fmt/tabs.tpl"), path, resourceFolder()));
        return path;
    }

    void openFile(const QString &path)
    {
        // The queued path answers the next open dialog, and the click runs the maker's whole open
        // path, including its question about unsaved changes.
        dialogs->opens << path;
        maker->bt_openTabs_Click();
    }

    void tick(const QString &key, bool ticked = true)
    {
        // Rows of lst_key follow TablatureKeys::indexOf, so a key's index is also its row.
        maker->lst_key->topLevelItem(TablatureKeys::indexOf(key))
            ->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }

    QTreeWidgetItem *keyItem(const QString &key) const
    {
        return maker->lst_key->topLevelItem(TablatureKeys::indexOf(key));
    }

    void clickGrid(const QRect &rect)
    {
        // Scrolls the grid so the rectangle's centre shows, then clicks that centre in grid_view's
        // coordinates.
        maker->fr_pattern->ensureVisible(rect.center().x(), rect.center().y());
        QTest::mouseClick(maker->grid_view, Qt::LeftButton, {}, rect.center());
    }

    ScriptedPrompter *prompter = nullptr;
    ScriptedDialogs *dialogs = nullptr;
    QPointer<f_mktabs> maker;
    QTemporaryDir files;
};

} // namespace

// The counts typed below give 12 notes × 4 octaves = 48 notes of 12 holes, 576 cells, and one
// separator per hole per octave, 12 × 4 = 48.
TEST_F(MakerTest, NewGoesToTheGridAndBack)
{
    EXPECT_FALSE(maker->isInSecondStep());
    EXPECT_FALSE(maker->bt_save->isEnabled());
    maker->txt_nb[0]->setText("12");
    maker->txt_nb[1]->setText("4");

    maker->bt_newTabs_Click();
    ASSERT_TRUE(maker->isInSecondStep());
    EXPECT_EQ(maker->grid().cells().size(), 576);
    EXPECT_EQ(maker->grid().separatorCount(), 48);
    EXPECT_FALSE(maker->txt_nb[0]->isEnabled());
    EXPECT_TRUE(maker->fr_keys->isVisible());
    EXPECT_FALSE(maker->bt_save->isEnabled()) << "Save waits for a pitch";
    EXPECT_TRUE(maker->bt_more->isEnabled());

    // Opening the extra options first lets the return to the counts be seen to close them and
    // reset the button to "+".
    maker->bt_more_Click();
    maker->bt_newTabs_Click();
    EXPECT_FALSE(maker->isInSecondStep());
    EXPECT_TRUE(maker->txt_nb[0]->isEnabled());
    EXPECT_FALSE(maker->fr_pattern->isVisible());
    EXPECT_FALSE(maker->pic_more->isVisible()) << "going back hides the extra options";
    EXPECT_EQ(maker->bt_more->text(), "+");
}

TEST_F(MakerTest, GridClicksChangeTheCellsAndMarkTheDefinitionModified)
{
    maker->bt_newTabs_Click();
    FingeringGridView *view = maker->grid_view;

    // From Open, one click gives HalfOpen and marks the definition modified.
    clickGrid(view->cellRect(0));
    EXPECT_EQ(maker->grid().code(0), HoleState::HalfOpen);
    EXPECT_TRUE(maker->isModified());
    // A double click arrives as a press, then a double-click event.
    QTest::mouseClick(view, Qt::LeftButton, {}, view->cellRect(6).center());
    QTest::mouseDClick(view, Qt::LeftButton, {}, view->cellRect(6).center());
    EXPECT_EQ(maker->grid().code(6), HoleState::Closed) << "a double click advances two steps";

    clickGrid(view->noteRect(14));
    EXPECT_TRUE(maker->grid().isNoteGreyed(14));
    clickGrid(view->separatorRect(12));
    EXPECT_TRUE(maker->grid().isSeparatorOn(12));
    EXPECT_EQ(view->hitAt(view->markRect(13).center()).part, FingeringGridView::Part::None);
}

TEST_F(MakerTest, KeyTicksNumberPitchesAndLimitThemToEight)
{
    maker->bt_newTabs_Click();
    tick("C");
    EXPECT_TRUE(maker->bt_save->isEnabled());
    EXPECT_EQ(keyItem("C")->text(1), "1");
    EXPECT_TRUE(maker->isModified());
    tick("C", false);
    EXPECT_FALSE(maker->bt_save->isEnabled()) << "unticking the last key";
    EXPECT_EQ(keyItem("C")->text(1), "");

    // C was unticked above, so these are eight fresh ticks, the limit, and no message comes yet.
    for (const QString key : {"C", "D", "E", "F", "G", "A", "B", "C,"})
        tick(key);
    EXPECT_TRUE(prompter->shown.isEmpty());
    // A ninth tick brings the key-limit message and is undone, so the eight pitches and the
    // enabled Save button remain.
    tick("D,");
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown.first().text, text("<keyLimit>"));
    EXPECT_EQ(keyItem("D,")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(maker->definition().pitchesInOrder().size(), 8);
    EXPECT_TRUE(maker->bt_save->isEnabled());
}

TEST_F(MakerTest, FieldsKeepTheirLimitsWhileTyping)
{
    // Each edit passes through the same limits as limitedHoleCount and limitedOctaveCount: an
    // emptied field falls back to 6 holes or 1 octave.
    QTest::keyClicks(maker->txt_nb[1], "0");
    EXPECT_EQ(maker->txt_nb[1]->text(), "4") << "'20' typed after the '2'";
    maker->txt_nb[0]->clear();
    EXPECT_EQ(maker->txt_nb[0]->text(), "6");
    maker->txt_nb[1]->clear();
    EXPECT_EQ(maker->txt_nb[1]->text(), "1");
    maker->upd_up[1]->click();
    EXPECT_EQ(maker->txt_nb[1]->text(), "2");

    maker->bt_newTabs_Click();
    maker->txt_instrName->clear();
    // The leading blank and the parentheses go, as in normalInstrumentName, leaving the 13
    // characters "Low D whistle", so the next typing is cut.
    QTest::keyClicks(maker->txt_instrName, " Low (D) whistle");
    EXPECT_EQ(maker->txt_instrName->text(), "Low D whistle");
    EXPECT_TRUE(maker->isModified());
    QTest::keyClicks(maker->txt_instrName, " x");
    EXPECT_EQ(maker->txt_instrName->text(), "Low D whistle") << "cut to 13 characters";
    maker->txt_instrName->setText("Whistle ");
    QTest::keyClick(maker->txt_instrName, Qt::Key_Return);
    EXPECT_EQ(maker->txt_instrName->text(), "Whistle") << "a blank at the end goes when the name is done";
}

TEST_F(MakerTest, OpenedFileSavedUnchangedKeepsItsDefinition)
{
    const QString path = writeWhistle("whistle.fmt");
    openFile(path);
    ASSERT_TRUE(maker->isInSecondStep());
    EXPECT_EQ(maker->definition(), whistleDefinition());
    EXPECT_EQ(maker->filePath(), path);
    EXPECT_FALSE(maker->isModified());
    EXPECT_TRUE(maker->bt_save->isEnabled());
    EXPECT_EQ(maker->grid_view->lowestKey(), TablatureKeys::indexOf("D"));

    const QByteArray before = readBytes(path);
    // Saving an opened file without changes must write back exactly the bytes it was read from.
    maker->bt_save_MouseUp(false);
    EXPECT_TRUE(dialogs->proposedNames.isEmpty()) << "a file of its own is saved in place";
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(ReadTablatureFile(readTextFile(path)->text), whistleDefinition());
}

TEST_F(MakerTest, SaveRoutesFollowTheTemplateFlagAndCtrl)
{
    // why names the case, answers queue the prompter's replies, and the two flags say whether the
    // save dialog is expected and whether the opened file's bytes must change.
    struct Case
    {
        const char *why;
        bool isTemplate;
        bool ctrl;
        QList<Prompter::Answer> answers;
        bool dialogShown;
        bool writesOpenedFile;
    };
    const Case cases[] = {
        {"template, plain click: a new name", true, false, {}, true, false},
        {"template, Ctrl, OK: written over", true, true, {Prompter::Answer::Ok}, false, true},
        {"template, Ctrl, Cancel: nothing", true, true, {Prompter::Answer::Cancel}, false, false},
        {"no template: in place", false, false, {}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Each case writes its own file, named from why without ':' and ',', so one case's save
        // cannot alter another's.
        const QString path = writeWhistle(QString("%1.fmt").arg(c.why).remove(':').remove(','), c.isTemplate);
        openFile(path);
        // Makes the definition modified, so the Cancel case can show it is still modified
        // afterwards.
        maker->grid_view->cellClicked(0);
        prompter->shown.clear();
        prompter->answers = c.answers;
        dialogs->proposedNames.clear();
        const QString newPath = files.filePath("new name.fmt");
        // Removed first so that QFile::exists shows this case's save wrote it.
        QFile::remove(newPath);
        dialogs->saves << newPath;
        const QByteArray before = readBytes(path);

        maker->bt_save_MouseUp(c.ctrl);

        EXPECT_EQ(!dialogs->proposedNames.isEmpty(), c.dialogShown);
        if (c.dialogShown) {
            // A template offers an empty name rather than its own, so it is not written over by
            // mistake.
            EXPECT_EQ(dialogs->proposedNames, QStringList{""});
            EXPECT_TRUE(QFile::exists(newPath));
        }
        if (c.ctrl) {
            ASSERT_EQ(prompter->shown.size(), 1);
            EXPECT_EQ(prompter->shown.first().text, "'" + path + "'\n\n" + text("<overwrite>"));
        }
        EXPECT_EQ(readBytes(path) != before, c.writesOpenedFile);
        // Any write leaves the definition unmodified; only the Cancel case keeps it modified.
        EXPECT_EQ(maker->isModified(), !c.dialogShown && !c.writesOpenedFile);
        dialogs->saves.clear();
    }
}

TEST_F(MakerTest, FirstSaveProposesTheInstrumentsFileThenSavesInPlace)
{
    maker->bt_newTabs_Click();
    maker->txt_instrName->setText("Low D");
    tick("D");
    const QString path = files.filePath("chosen.fmt");
    dialogs->saves << path;
    maker->bt_save_MouseUp(false);
    // With no file yet, the offered name is the instrument name plus ".fmt", and the chosen path
    // becomes the maker's file.
    EXPECT_EQ(dialogs->proposedNames, QStringList{"Low D.fmt"});
    EXPECT_EQ(maker->filePath(), path);
    EXPECT_FALSE(maker->isModified());

    tick("C");
    // The second save goes to chosen.fmt without a dialog, and the file now holds both ticked
    // pitches.
    maker->bt_save_MouseUp(false);
    EXPECT_EQ(dialogs->proposedNames.size(), 1);
    EXPECT_EQ(ReadTablatureFile(readTextFile(path)->text)->pitchesInOrder().size(), 2);
}

TEST_F(MakerTest, CancelOnTheChangesQuestionChangesNothing)
{
    maker->bt_newTabs_Click();
    tick("D");
    const QByteArray cells = maker->grid().cells();
    // Each of new, open and close asks the changes question first; Cancel must leave the maker
    // shown, in its second step, modified and with the same cells.
    for (const char *action : {"new", "open", "close"}) {
        SCOPED_TRACE(action);
        prompter->answers = {Prompter::Answer::Cancel};
        prompter->shown.clear();
        if (QByteArray(action) == "new")
            maker->bt_newTabs_Click();
        else if (QByteArray(action) == "open")
            maker->bt_openTabs_Click();
        else
            maker->bt_esc_Click();
        ASSERT_EQ(prompter->shown.size(), 1);
        EXPECT_EQ(prompter->shown.first().text, text("<isModif>"));
        EXPECT_TRUE(maker);
        EXPECT_TRUE(maker->isVisible());
        EXPECT_TRUE(maker->isInSecondStep());
        EXPECT_TRUE(maker->isModified());
        EXPECT_EQ(maker->grid().cells(), cells);
    }
    // No cancelled open went on to the file dialog.
    EXPECT_EQ(dialogs->opensShown, 0);

    prompter->answers = {Prompter::Answer::Ok};
    // OK discards the changes.
    maker->bt_newTabs_Click();
    EXPECT_FALSE(maker->isInSecondStep()) << "OK in the second step goes back to the counts";
}

TEST_F(MakerTest, FileOfAnotherKindIsNotOpened)
{
    maker->bt_newTabs_Click();
    maker->grid_view->cellClicked(0);
    const QString tune = files.filePath("tune.fmt");
    writeBytes(tune, "X:1\r\nT:Reel\r\nK:D\r\nDEF|\r\n");
    // The first message is the changes question, answered OK here; the second is the warning about
    // the file, after which the grid and its modified state are as before and no file path is
    // taken.
    prompter->answers = {Prompter::Answer::Ok};

    openFile(tune);

    ASSERT_EQ(prompter->shown.size(), 2);
    EXPECT_EQ(prompter->shown.last().text, "'" + tune + "'\n\n" + text("<cantEdit>"));
    EXPECT_EQ(prompter->shown.last().icon, Prompter::Icon::Warning);
    EXPECT_TRUE(maker->isModified());
    EXPECT_EQ(maker->grid().code(0), HoleState::HalfOpen);
    EXPECT_EQ(maker->filePath(), "");
}

TEST_F(MakerTest, FailuresAreReportedAndTheDefinitionStays)
{
    // A missing file is reported with its OpenTabs context and the maker stays in the first step.
    openFile(files.filePath("missing.fmt"));
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown.first().text.startsWith("Context: OpenTabs"));
    EXPECT_FALSE(maker->isInSecondStep());

    const QString path = writeWhistle("whistle.fmt");
    openFile(path);
    maker->grid_view->cellClicked(0);
    const QByteArray before = readBytes(path);
    prompter->shown.clear();
    ignoreFileSizeSignal();
    {
        // The limit lasts only for this block, so nothing after the failed save is held by it.
        FileSizeLimit limit(16);
        maker->bt_save_MouseUp(false);
    }
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown.first().text.startsWith("Context: SaveTabs"));
    EXPECT_TRUE(maker->isModified());
    EXPECT_EQ(readBytes(path), before);
}

TEST_F(MakerTest, TemplateWithoutPlaceholdersIsRefused)
{
    const QString brokenTemplate = files.filePath("tabs.tpl");
    writeBytes(brokenTemplate, "<__!fidcx!__>\r\n");
    // A template lacking the table placeholder must refuse the save before out.fmt is created,
    // naming that placeholder in its error.
    const Status saved = saveTablatureFile(whistleDefinition(), brokenTemplate, files.filePath("out.fmt"), "");
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().contains("<__!table!__>"));
    EXPECT_FALSE(QFile::exists(files.filePath("out.fmt")));
}

TEST_F(MakerTest, PictureFromTheProgramFolderIsKeptWithAppMarker)
{
    maker->bt_newTabs_Click();
    dialogs->pictures << resourcePath("img/blank_std.png");
    maker->bt_nav_Click();
    // A picture under the resource folder is stored relative to it with the {app} marker.
    EXPECT_EQ(maker->txt_blk->text(), "{app}/img/blank_std.png");
    EXPECT_TRUE(maker->isModified());
}

TEST_F(MakerTest, TypedTextMarksTheDefinitionModified)
{
    openFile(writeWhistle("whistle.fmt"));
    EXPECT_FALSE(maker->isModified()) << "the description read from the file";
    QTest::keyClicks(maker->txt_descr, "x");
    EXPECT_TRUE(maker->isModified());

    openFile(writeWhistle("again.fmt"));
    QTest::keyClicks(maker->txt_blk, "x");
    EXPECT_TRUE(maker->isModified());

    openFile(writeWhistle("once more.fmt"));
    // Choosing E moves the grid's lowest note, so note 1 is named E, yet neither choice is saved
    // with the definition.
    maker->lst_key->setCurrentItem(keyItem("E"));
    maker->lst_keySpace->setCurrentIndex(0);
    EXPECT_FALSE(maker->isModified()) << "the lowest note and the spacing are no changes to keep";
    EXPECT_EQ(FingeringGrid::noteName(1, maker->grid_view->lowestKey()), "E");
}

TEST_F(MakerTest, HelpAndAbcm2psNotice)
{
    QList<QUrl> opened;
    // Replaces the opener so the click records the help page instead of opening it; the previous
    // one is put back before any assertion can end the test.
    const UrlOpener previous = setUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    maker->bt_hlp->click();
    setUrlOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().toLocalFile().endsWith("/tablature-maker.html"));
    EXPECT_TRUE(maker->lab_info3->text().isEmpty());

    gToolAbcm2ps = "/usr/local/bin/engraver";
    // A maker built after the path changed shows the abcm2ps notice.
    f_mktabs other(std::make_unique<ScriptedDialogs>());
    EXPECT_EQ(other.lab_info3->text(), text("<abcm2ps>"));
}
