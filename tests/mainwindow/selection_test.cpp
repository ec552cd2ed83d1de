/*
 * Drives a real main window through tree selections, mouse and key presses, saving, closing and
 * the recent-file menu, and checks the shared state each step leaves behind. That state is the
 * globals gKTuneCur, gKFileCur and gDragReady, the editor text and its colours, the labels, the
 * status bar and the enabled state of named commands. The fixture copies a tune file into a
 * temporary folder and opens it before every test, so each test starts with one open file keyed
 * "_file1". Prompts go to a scripted prompter, which records what was shown and answers from a
 * list the test fills in.
 */
#include "mainwindowfixture.h"

#include "app/langtexts.h"
#include "editor/abceditor.h"
#include "library/fileopener.h"
#include "library/library.h"
#include "library/librarymodel.h"
#include "library/librarytreeview.h"
#include "library/libraryopentarget.h"
#include "library/recentfiles.h"
#include "mainwindow/commandstates.h"
#include "testpaths.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// A tune as it sits in the trash: its "%~~~EX~~~" line gives the original path and its "%~~~LE~~~"
// line gives the time of deletion, which the trash panel shows as "From file:" and "Deleted on".
const QString kTrashedTune = "X:7\r\n%~~~EX~~~/nowhere/gone.abc\r\n%~~~LE~~~14/12/2026 06:40:00\r\nT:Trashed\r\nK:C\r\nabc";

} // namespace

// A real main window with a copy of a tune file opened into its library.
class SelectionTest : public MainWindowTest
{
protected:
    // The steps run in order, and each ASSERT ends SetUp early, so later steps never run without a
    // copied file. The copy is made writable for the owner so that saving over it can succeed.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_tunes.isValid());
        path = m_tunes.filePath("dances.abc");
        ASSERT_TRUE(QFile::copy(testDataPath("tunes/dances.abc"), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        window = build();
        // The opener goes through the window's own library and recent-file list, so the file it
        // opens appears in the window's tree and at the head of its recents.
        openTarget = std::make_unique<LibraryOpenTarget>(library(), window->recentFiles());
        opener = std::make_unique<FileOpener>(*openTarget);
        // The first file opened in a fresh library gets the key "_file1"; every tune and line key
        // in the tests is built from it.
        fileKey = opener->FichierOuvrir(path, false, true, false);
        ASSERT_EQ(fileKey, "_file1");
    }

    Library &library() const { return window->library(); }
    QString text(const QString &key) const { return library().store().node(key)->text; }
    QAction *command(const QString &name) const { return window->findChild<QAction *>(name); }
    // A command name is looked up first as a QAction and then as a widget, so the tests can use
    // one name for menu items and for other controls alike.
    bool isEnabled(const QString &name) const
    {
        if (QAction *action = command(name))
            return action->isEnabled();
        return window->findChild<QWidget *>(name)->isEnabled();
    }
    // Returns the combo box's item texts in list order, including any placeholder item at index 0.
    QStringList entries(const QComboBox *list) const
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        return items;
    }

    QString path;
    std::unique_ptr<f_main> window;
    // Declared after window, so the opener and its target are destroyed before the window that
    // gave them its library and recent files.
    std::unique_ptr<LibraryOpenTarget> openTarget;
    std::unique_ptr<FileOpener> opener;
    QString fileKey;

private:
    QTemporaryDir m_tunes;
};

// Keeps the command-state table and the window in step: each command the table names for a tune
// must exist as an action or a widget, or a state set for it would reach nothing.
TEST_F(SelectionTest, EveryCommandOfTheStateTableIsAControlOfTheWindow)
{
    for (const CommandSetting &setting : commandStates(NodeKind::Tune, {true, true, true})) {
        SCOPED_TRACE(setting.command.toStdString());
        EXPECT_TRUE(command(setting.command) || window->findChild<QWidget *>(setting.command));
    }
}

TEST_F(SelectionTest, SelectingATuneShowsItsColouredTextAndMakesItCurrent)
{
    const QString tune = fileKey + "_tune2";
    window->SimulerNodeClick(tune);

    EXPECT_EQ(gKTuneCur, tune);
    EXPECT_EQ(gKFileCur, fileKey);
    EXPECT_EQ(window->tr_ABC->selectedKey(), tune);
    EXPECT_EQ(window->txt_ABC->Text(), *library().GetStringTune(tune));
    // A non-empty format list on the first block shows that the tune was coloured, not only loaded
    // as plain text.
    EXPECT_FALSE(window->txt_ABC->document()->firstBlock().layout()->formats().isEmpty());
    EXPECT_EQ(window->lab_ttr->text(), text(tune));
    EXPECT_EQ(window->stBarFile->text(), path);
    EXPECT_EQ(window->stBarTree->text(), tune);
    EXPECT_TRUE(gDragReady);
    EXPECT_TRUE(isEnabled("mnu_Morceau"));
    EXPECT_TRUE(isEnabled("bt_Midi(1)"));
    EXPECT_TRUE(isEnabled("mnu_save(1)"));
    // The file has just been opened and is not modified, so the toolbar save stays off even though
    // its menu item is on.
    EXPECT_FALSE(isEnabled("tb_main:save"));

    // A line inside the tune's body keeps the tune current and selects only that line's text in
    // the editor.
    const QString line = tune + "_bdyTune_lg8";
    window->SimulerNodeClick(line);
    EXPECT_EQ(gKTuneCur, tune);
    EXPECT_EQ(window->txt_ABC->SelText(), text(line));
}

TEST_F(SelectionTest, FileNodeShowsItsInformationInTwoColours)
{
    window->SimulerNodeClick(fileKey);

    EXPECT_TRUE(gKTuneCur.isEmpty());
    EXPECT_EQ(gKFileCur, fileKey);
    const QString shown = window->txt_ABC->Text();
    EXPECT_TRUE(shown.startsWith("\r\n ------ ABC FILE -------\r\n")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(" Path     : " + path + "\r\n"));
    EXPECT_TRUE(shown.contains(" Path     : " + path + ".BAK\r\n"));
    // Block 1, because the shown text starts with a line break and so block 0 is empty.
    QTextCursor heading(window->txt_ABC->document()->findBlockByNumber(1));
    // QTextCursor::charFormat gives the format of the character before the cursor, so the cursor
    // steps over the heading's first character before reading its colour.
    heading.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(heading.charFormat().foreground().color(), QColor(0, 0, 255));
    QTextCursor backup = window->txt_ABC->document()->find(" --- ABC BACKUP FILE ---");
    EXPECT_EQ(backup.charFormat().foreground().color(), QColor(150, 150, 150));
    EXPECT_FALSE(isEnabled("mnu_Morceau"));
    EXPECT_TRUE(isEnabled("mnu_closeFile"));
    EXPECT_EQ(window->lab_ttr->text(), "Fiddlecrest");
}

TEST_F(SelectionTest, RootTurnsEveryCommandOff)
{
    window->SimulerNodeClick(fileKey + "_tune1");
    window->SimulerNodeClick("abc");

    EXPECT_TRUE(gKTuneCur.isEmpty());
    EXPECT_TRUE(gKFileCur.isEmpty());
    EXPECT_TRUE(window->txt_ABC->Text().isEmpty());
    EXPECT_EQ(window->lab_ttr->text(), "Fiddlecrest");
    EXPECT_TRUE(window->stBarFile->text().isEmpty());
    // Only the commands the root's table turns Off are checked; commands in other states may keep
    // whatever state the tune left behind.
    for (const CommandSetting &setting : commandStates(NodeKind::Root, {})) {
        SCOPED_TRACE(setting.command.toStdString());
        if (setting.state == CommandState::Off) {
            EXPECT_FALSE(isEnabled(setting.command));
        }
    }
}

TEST_F(SelectionTest, AKeyThatNamesNoNodeIsReportedAndChangesNothing)
{
    window->SimulerNodeClick(fileKey + "_tune1");
    const QString shown = window->txt_ABC->Text();
    // Both entry points, the simulated click and the tree's own handler, report the unknown key
    // with a context line naming themselves, and the tune shown before stays current.
    window->SimulerNodeClick("_file9_tune1");
    window->NodeClick("_file9_tune1");

    ASSERT_EQ(prompter->shown.size(), 2);
    EXPECT_TRUE(prompter->shown[0].text.startsWith("Context: SimulerNodeClick\r\n\r\n"));
    EXPECT_TRUE(prompter->shown[1].text.startsWith("Context: NodeClick\r\n\r\n"));
    EXPECT_EQ(gKTuneCur, fileKey + "_tune1");
    EXPECT_EQ(window->txt_ABC->Text(), shown);
}

TEST_F(SelectionTest, TrashTuneShowsThePanelWithTheOpenFiles)
{
    QString trashed = kTrashedTune;
    // The tune is added to "_file0", which the test then expects as the current file once the tune
    // is selected; its original path does not exist.
    const QString key = *library().AddStringTune(trashed, "_file0", true);
    // Selecting a header line of the trashed tune, not the tune node itself, is enough to show the
    // trash panel.
    window->SimulerNodeClick(key + "_hdrTune_lg3");

    EXPECT_FALSE(window->pic_trash->isHidden());
    EXPECT_TRUE(window->txt_ABC->Text().isEmpty());
    EXPECT_EQ(gKFileCur, "_file0");
    EXPECT_EQ(window->trashPanelTune, key);
    EXPECT_EQ(window->lab_Morceau->text(), "[7] Trashed ");
    EXPECT_EQ(window->lab_fichOrig->text(), "From file: /nowhere/gone.abc");
    EXPECT_EQ(window->lab_Suppr->text(), "Deleted on 14/12/2026 06:40:00");
    // Index 0 is the placeholder, followed by the open files' node texts, here only the fixture's
    // file.
    EXPECT_EQ(entries(window->lst_fichOuverts), (QStringList{"(Choose an open file)", text(fileKey)}));
    // The first restore option stays off because the tune's original file is gone, and the second
    // stays off until an open file is chosen.
    EXPECT_FALSE(window->opt_Rest[0]->isEnabled());
    EXPECT_FALSE(window->opt_Rest[0]->isChecked());
    EXPECT_EQ(window->opt_Rest[0]->text(), "Its file is gone");
    EXPECT_FALSE(window->opt_Rest[1]->isEnabled());
    EXPECT_TRUE(window->bt_supprTunePoubelle->isEnabled());
    EXPECT_TRUE(isEnabled("mnu_save(0)"));

    // Choosing the open file turns on and checks the second option; choosing the placeholder again
    // turns it off and unchecks it.
    window->lst_fichOuverts->setCurrentIndex(1);
    window->lst_fichOuverts_Click();
    EXPECT_TRUE(window->opt_Rest[1]->isEnabled());
    EXPECT_TRUE(window->opt_Rest[1]->isChecked());
    window->lst_fichOuverts->setCurrentIndex(0);
    window->lst_fichOuverts_Click();
    EXPECT_FALSE(window->opt_Rest[1]->isEnabled());
    EXPECT_FALSE(window->opt_Rest[1]->isChecked());

    window->SimulerNodeClick(fileKey + "_tune1");
    EXPECT_TRUE(window->pic_trash->isHidden());
}

TEST_F(SelectionTest, MousePressOnATuneShowsIt)
{
    window->show();
    const QString tune = fileKey + "_tune3";
    // The row must be scrolled into view, or its visual rect would be empty and the press would
    // land on no item.
    window->tr_ABC->ensureVisible(tune);
    const QModelIndex index = window->tr_ABC->libraryModel()->indexOf(tune);
    const QRect row = window->tr_ABC->visualRect(index);
    ASSERT_FALSE(row.isEmpty());
    QTest::mousePress(window->tr_ABC->viewport(), Qt::LeftButton, {}, row.center());

    EXPECT_EQ(gKTuneCur, tune);
    EXPECT_EQ(window->txt_ABC->Text(), *library().GetStringTune(tune));
}

TEST_F(SelectionTest, SaveAfterAChangeWritesTheFile)
{
    QString changed = "X:1\r\nT:Changed Morris\r\nK:D\r\nabc";
    // The last argument names the tune to replace, so the file's first tune now holds the changed
    // text.
    ASSERT_TRUE(library().AddStringTune(changed, fileKey, false, fileKey + "_tune1"));
    // Marks the file as modified so that save is offered; the tune replacement alone is not relied
    // on to do that.
    window->SetFlagModifFile(fileKey);
    window->SimulerNodeClick(fileKey + "_tune1");
    ASSERT_TRUE(isEnabled("mnu_save(0)"));

    window->mnu_save[0]->trigger();

    EXPECT_TRUE(QString::fromUtf8(readBytes(path)).contains("T:Changed Morris\r\n"));
    // "fileabc" is the image of an unmodified file; the shutdown tests use "fileabcm" for a
    // modified one.
    EXPECT_EQ(library().store().node(fileKey)->image, "fileabc");
    EXPECT_FALSE(isEnabled("mnu_save(0)"));
    EXPECT_FALSE(isEnabled("tb_main:save"));
    EXPECT_TRUE(prompter->shown.isEmpty());
}

TEST_F(SelectionTest, ClosedFileReopensFromTheRecentFiles)
{
    EXPECT_EQ(window->recentFiles().entries().first(), path);
    window->SetFlagModifFile(fileKey);
    window->SimulerNodeClick(fileKey + "_tune1");
    // The file was marked modified, so closing asks one question; No closes it without saving.
    prompter->answers = {Prompter::Answer::No};

    command("mnu_closeAll")->trigger();

    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(library().store().node(fileKey), nullptr);
    EXPECT_EQ(window->tr_ABC->selectedKey(), "abc");
    EXPECT_TRUE(gKFileCur.isEmpty());
    EXPECT_TRUE(window->txt_ABC->Text().isEmpty());
    EXPECT_FALSE(isEnabled("mnu_closeFile"));

    // Reopening gives the file back the same key "_file1", because no other file has been opened
    // since.
    window->mnu_Recents[0]->trigger();

    ASSERT_NE(library().store().node(fileKey), nullptr);
    EXPECT_EQ(library().store().node(fileKey)->tag, path);
    EXPECT_EQ(gKFileCur, fileKey);
    EXPECT_EQ(window->tr_ABC->selectedKey(), fileKey);
    EXPECT_EQ(window->recentFiles().entries().first(), path);
}

TEST_F(SelectionTest, ARecentEntryOfAnOpenFileSelectsItAndKeepsTheList)
{
    const QString other = QFileInfo(path).absolutePath() + "/other.abc";
    writeBytes(other, "X:1\r\nT:Other\r\nK:C\r\nabc\r\n");
    // The new entry goes ahead of the fixture's file, which is why the fixture's path is expected
    // at index 1 below.
    window->recentFiles().RecentAjouter(other);
    const QStringList before = window->recentFiles().entries();
    // Selecting the root first means that any file selection seen afterwards comes from the recent
    // entry.
    window->SimulerNodeClick("abc");

    window->mnu_Recents[1]->trigger();

    EXPECT_EQ(gKFileCur, fileKey);
    EXPECT_EQ(window->tr_ABC->selectedKey(), fileKey);
    EXPECT_EQ(window->recentFiles().entries(), before);
    // A second opening of the same path would have used the next key, "_file2".
    EXPECT_EQ(window->library().store().node("_file2"), nullptr) << "not opened a second time";
    EXPECT_TRUE(prompter->shown.isEmpty());
}

TEST_F(SelectionTest, ARecentEntryWhoseFileIsGoneHidesTheTrashPanelAndGoes)
{
    // The missing path goes ahead of the fixture's file; after the failed open it is dropped, so
    // the fixture's path is first again.
    window->recentFiles().RecentAjouter(path + ".gone");
    window->pic_trash->show();

    window->mnu_Recents[0]->trigger();

    EXPECT_TRUE(window->pic_trash->isHidden());
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, GetLangString("Msg", "<fileNotFound>"));
    EXPECT_EQ(window->recentFiles().entries().first(), path);
}

TEST_F(SelectionTest, IsOpenFileWarnsAboutAnOpenPath)
{
    // An open path returns true and shows one warning, while a path that is not open returns false
    // and shows nothing more.
    EXPECT_TRUE(window->IsOpenFile(path));
    EXPECT_EQ(prompter->shown.size(), 1);
    EXPECT_FALSE(window->IsOpenFile(path + ".other"));
    EXPECT_EQ(prompter->shown.size(), 1);
}

TEST_F(MainWindowTest, KeysThatMoveTheTreesCurrentNodeShowItOnRelease)
{
    const QString path = userPath("tunes/three.abc");
    writeBytes(path, "X:1\r\nT:First\r\nK:D\r\nabc|\r\n\r\nX:2\r\nT:Second\r\nK:D\r\ncde|\r\n\r\n"
                     "X:3\r\nT:Third\r\nK:D\r\nfed|\r\n");
    auto window = build();
    const QString fileKey = window->FichierOuvrir(path, false, true, false);
    const LibraryNode *body = window->library().store().node(fileKey + "_bdyFile");
    // The last tune is taken as the last child of the file's body node, so the expected key never
    // rests on how tunes are numbered.
    const QString lastTune = body->child(body->childCount() - 1)->key;
    window->SimulerNodeClick(window->firstTuneKey(fileKey));
    window->show();
    // Key clicks only reach the tree once the window is exposed and the tree has focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->tr_ABC->setFocus();

    // The test checks the current tune right after the click, which sends a press and then a
    // release, so the move must already be shown on release.
    QTest::keyClick(window->tr_ABC, Qt::Key_End);
    EXPECT_EQ(gKTuneCur, lastTune);
    EXPECT_TRUE(window->txt_ABC->Text().contains("T:Third"));

    // Home moves to the tree's top node, which is not a tune, so no tune is current and the title
    // falls back to "Fiddlecrest".
    QTest::keyClick(window->tr_ABC, Qt::Key_Home);
    EXPECT_EQ(gKTuneCur, QString());
    EXPECT_EQ(window->lab_ttr->text(), "Fiddlecrest");
}
