/*
 * Drives the groups window f_grp. In browse mode it only lists the groups of the group folder for
 * opening; Edit shows the tools frame, where groups are made, renamed and deleted and a group's
 * content list is filled from the files of a chosen folder or from other groups. Each change goes
 * straight to the group files, so tests check both the widgets and GroupFiles. The fixture builds
 * the window over a recording opener and a save dialog that returns a set path, and the messages
 * shown are read through SearchTest's prompter and shownTexts. The last test reaches the window
 * through the main window's menus.
 */
#include "../library/openingfakes.h"
#include "../mainwindow/mainwindowfixture.h"
#include "eventwait.h"
#include "groupfixture.h"
#include "modaldriver.h"
#include "searchfixture.h"

#include "app/helptopics.h"
#include "app/langtexts.h"
#include "platform/urlopener.h"
#include "search/f_grp.h"
#include "search/groupfiles.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

namespace {

// The groups window over a library and an opener that records the files it
// is given; the group folder holds what each test writes.
class GroupsWindowTest : public SearchTest
{
protected:
    // dirDef is the folder the window starts in, so its file list shows the tunes the tests write
    // into home.
    void SetUp() override
    {
        SearchTest::SetUp();
        set(QStringLiteral("General"), QStringLiteral("dirDef"), home.path());
    }

    // One small tune, CR LF ended, in home; the returned path goes into group lines.
    QString writeTune(const QString &name)
    {
        const QString path = home.filePath(name);
        writeBytes(path, "X:1\r\nT:Reel\r\nK:D\r\nABcd|\r\n");
        return path;
    }

    // The window takes the save dialog over; saveDialog keeps a pointer to it, valid while the
    // window lives, to set the path it returns and read the names it was offered.
    std::unique_ptr<f_grp> openWindow()
    {
        auto window = std::make_unique<f_grp>(opener, hooks, library, QHash<QString, QIcon>());
        auto dialog = std::make_unique<FixedSaveDialog>();
        saveDialog = dialog.get();
        window->setSaveDialog(std::move(dialog));
        return window;
    }

    // Exact match on the first column; null when no group has that name.
    QTreeWidgetItem *group(const f_grp &window, const QString &name) const
    {
        const QList<QTreeWidgetItem *> found = window.tr_grp->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    static QStringList texts(const QListWidget &list)
    {
        QStringList all;
        for (int row = 0; row < list.count(); ++row)
            all.append(list.item(row)->text());
        return all;
    }

    static QStringList names(const QTreeWidget &tree)
    {
        QStringList all;
        for (int row = 0; row < tree.topLevelItemCount(); ++row)
            all.append(tree.topLevelItem(row)->text(0));
        return all;
    }

    // The raw bytes of a group's file, line ends included.
    QByteArray groupBytes(const QString &name) const { return readBytes(GroupFiles::pathOf(name)); }

    RecordingOpenTarget target;
    RecordingOpenHooks hooks;
    // opener is built on target, so target must be declared first: members are made in declaration
    // order.
    FileOpener opener{target};
    FixedSaveDialog *saveDialog = nullptr;
};

// Texts compared exactly with what the window shows.
const char *const kDblGrp = "A group of this name exists already. Choose another name.";
const char *const kBadName = "A group name must not be empty, hold \"/\" or \"\\\", or begin with \".\".";

} // namespace

TEST_F(GroupsWindowTest, AnEmptyGroupFolderLeavesOnlyEditAndNew)
{
    const auto window = openWindow();
    EXPECT_EQ(window->tr_grp->topLevelItemCount(), 0);
    // Open, Delete, Merge, Rename and both content buttons need a selected group.
    for (const QPushButton *off : {window->bt_openGrp, window->bt_delGrp, window->bt_grpToAbc, window->bt_rename,
                                   window->bt_addFile, window->bt_supFile})
        EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
    EXPECT_TRUE(window->bt_editGrp->isEnabled());
    EXPECT_TRUE(window->bt_nwGrp->isEnabled());
    EXPECT_FALSE(window->fr_editGrp->isEnabled());
    EXPECT_TRUE(window->fr_toolsGrp->isHidden()) << "browse mode shows the groups alone";

    // Entering edit mode turns Edit off and shows the tools; with no group there is nothing to
    // select.
    window->bt_editGrp_Click();
    EXPECT_FALSE(window->bt_editGrp->isEnabled());
    EXPECT_FALSE(window->fr_toolsGrp->isHidden());
    EXPECT_EQ(window->tr_grp->currentItem(), nullptr);
}

TEST_F(GroupsWindowTest, EditModeSelectsTheFirstGroupAndListsTheOthers)
{
    const QString reels = writeTune(QStringLiteral("reels.abc"));
    writeGroupFile(QStringLiteral("Session"), {reels, QStringLiteral("*Jigs")});
    writeGroupFile(QStringLiteral("Jigs"), {});
    // Group names drop any extension, so Old.grp is listed as a group named Old.
    writeBytes(GroupFiles::folder() + QStringLiteral("/Old.grp"), "");
    const auto window = openWindow();

    window->bt_editGrp_Click();

    EXPECT_EQ(names(*window->tr_grp), QStringList({"Jigs", "Old", "Session"}));
    // Edit mode selects the first group by name.
    EXPECT_EQ(window->tr_grp->currentItem()->text(0), "Jigs");
    EXPECT_EQ(window->chosenFolder(), home.path());
    EXPECT_TRUE(texts(*window->File1).contains("reels.abc"));
    window->tr_grp->setCurrentItem(group(*window, "Session"));
    EXPECT_EQ(texts(*window->lst_contentGrp), QStringList({reels, "Jigs"}));
    // The groups offered for adding are the others; the current one is left out.
    EXPECT_EQ(texts(*window->lst_grp), QStringList({"Jigs", "Old"}));
    window->tr_grp->setCurrentItem(group(*window, "Old"));
    EXPECT_TRUE(texts(*window->lst_contentGrp).isEmpty()) << "Old.grp is no file Old.txt";
}

TEST_F(GroupsWindowTest, ANewGroupGetsItsFileWithItsFirstContentAndNeverSharesOne)
{
    const QString reels = writeTune(QStringLiteral("reels.abc"));
    const auto window = openWindow();
    window->bt_editGrp_Click();
    window->bt_nwGrp_Click();
    // The new group is only in the tree: its file is written with its first content, not when it
    // is made.
    QTreeWidgetItem *added = window->tr_grp->currentItem();
    ASSERT_EQ(added->text(0), "NewGroup");
    EXPECT_FALSE(QFile::exists(GroupFiles::pathOf("NewGroup")));

    // Ending the edit with the name it already has is refused as taken.
    window->tr_grp_AfterLabelEdit(added, QStringLiteral("NewGroup"));
    EXPECT_EQ(shownTexts(), QStringList({kDblGrp})) << "the group's own name counts";

    // Adding a file saves the group, which creates its file.
    window->File1->setCurrentItem(window->File1->findItems("reels.abc", Qt::MatchExactly).first());
    window->bt_addFile_Click();
    EXPECT_EQ(groupBytes("NewGroup"), (reels + "\r\n").toUtf8());

    // NewGroup is taken, so the next new group is named NewGroup1 and starts empty.
    window->bt_nwGrp_Click();
    EXPECT_EQ(window->tr_grp->currentItem()->text(0), "NewGroup1");
    EXPECT_TRUE(texts(*window->lst_contentGrp).isEmpty());
}

TEST_F(GroupsWindowTest, RenameKeepsTheShownContentAndRefusesTakenOrBadNames)
{
    writeGroupFile(QStringLiteral("Reels"), {QStringLiteral("/tunes/reels.abc")});
    writeGroupFile(QStringLiteral("Jigs"), {QStringLiteral("/tunes/jigs.abc")});
    const auto window = openWindow();
    window->bt_editGrp_Click();
    window->tr_grp->setCurrentItem(group(*window, "Reels"));
    // The file changes on disk after Reels is already shown.
    writeGroupFile(QStringLiteral("Reels"), {QStringLiteral("/changed/on/disk.abc")});

    // A taken name, an empty one, one with a slash and one starting with a dot: each is refused
    // with its message and nothing is renamed.
    for (const QString &refused : {QStringLiteral("Jigs"), QString(), QStringLiteral("a/b"), QStringLiteral(".x")})
        window->tr_grp_AfterLabelEdit(window->tr_grp->currentItem(), refused);
    EXPECT_EQ(shownTexts(), QStringList({kDblGrp, kBadName, kBadName, kBadName}));
    EXPECT_EQ(names(*window->tr_grp), QStringList({"Jigs", "Reels"}));

    // The new file gets the shown content, the old file goes and the title follows; Jigs is not
    // touched.
    window->tr_grp_AfterLabelEdit(window->tr_grp->currentItem(), QStringLiteral("Slow reels"));
    EXPECT_EQ(groupBytes("Slow reels"), "/tunes/reels.abc\r\n") << "the content shown, not the file";
    EXPECT_FALSE(QFile::exists(GroupFiles::pathOf("Reels")));
    EXPECT_EQ(window->lab_grpTtr->text(), "Slow reels");
    EXPECT_EQ(groupBytes("Jigs"), "/tunes/jigs.abc\r\n");
}

TEST_F(GroupsWindowTest, ANameTypedInTheTreeRenamesTheGroup)
{
    writeGroupFile(QStringLiteral("Reels"), {QStringLiteral("/tunes/reels.abc")});
    const auto window = openWindow();
    window->bt_editGrp_Click();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    // Rename opens the tree's in-place editor; the wait lets the event loop create and show it.
    window->bt_rename_Click();
    QLineEdit *editor = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((editor = window->tr_grp->findChild<QLineEdit *>()) && editor->isVisible(),
                             kEventWaitMs);
    editor->setText(QStringLiteral("Hornpipes"));
    // Return commits the edit; the rename is answered later through the event loop, hence the wait
    // for the file.
    QTest::keyClick(editor, Qt::Key_Return);

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(GroupFiles::pathOf("Hornpipes")), kEventWaitMs);
    EXPECT_EQ(groupBytes("Hornpipes"), "/tunes/reels.abc\r\n");
    EXPECT_FALSE(QFile::exists(GroupFiles::pathOf("Reels")));
    EXPECT_EQ(names(*window->tr_grp), QStringList({"Hornpipes"}));
}

// Clicking Delete ends the name edit first: the typed name is answered
// after the group it named is gone, and must neither name nor touch a group.
TEST_F(GroupsWindowTest, DeleteClickedWhileANameIsEditedDeletesThatGroupAlone)
{
    const struct
    {
        const char *why;
        bool newGroup;
        QStringList left;
    } cases[] = {
        {"New > Group, then Delete", true, {"Jigs", "Reels"}},
        {"Rename, then Delete", false, {"Reels"}},
    };
    // New > Group makes an unsaved group and edits its name, so Delete removes just it; Rename
    // edits the selected Jigs, so Delete removes Jigs.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QDir(GroupFiles::folder()).removeRecursively();
        writeGroupFile(QStringLiteral("Jigs"), {QStringLiteral("/tunes/jigs.abc")});
        writeGroupFile(QStringLiteral("Reels"), {QStringLiteral("/tunes/reels.abc")});
        const auto window = openWindow();
        window->bt_editGrp_Click();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

        if (c.newGroup)
            window->bt_nwGrp_Click();
        else
            window->bt_rename_Click();
        QLineEdit *editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = window->tr_grp->findChild<QLineEdit *>()) && editor->isVisible(),
                                 kEventWaitMs);
        editor->setText(QStringLiteral("Hornpipes"));
        QTest::mouseClick(window->bt_delGrp, Qt::LeftButton);
        // Posted events are delivered here, so whatever the ended edit left queued is handled
        // before the checks.
        QCoreApplication::sendPostedEvents();

        EXPECT_EQ(names(*window->tr_grp), c.left);
        EXPECT_EQ(GroupFiles::names(), c.left);
        EXPECT_EQ(groupBytes("Reels"), "/tunes/reels.abc\r\n");
        // No taken-name or bad-name message is shown for the name left in the editor.
        EXPECT_TRUE(shownTexts().isEmpty());
    }
}

// The press that ends the name edit selects the group double-clicked: the
// rename, answered after it, must not take the selection back.
TEST_F(GroupsWindowTest, ADoubleClickThatEndsARenameOpensTheGroupDoubleClicked)
{
    writeGroupFile(QStringLiteral("Jigs"), {writeTune(QStringLiteral("jigs.abc"))});
    const QString reels = writeTune(QStringLiteral("reels.abc"));
    writeGroupFile(QStringLiteral("Reels9"), {reels});
    const auto window = openWindow();
    window->bt_editGrp_Click();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_EQ(window->lab_grpTtr->text(), QStringLiteral("Jigs"));

    QTest::mouseClick(window->bt_rename, Qt::LeftButton);
    QLineEdit *editor = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((editor = window->tr_grp->findChild<QLineEdit *>()) && editor->isVisible(),
                             kEventWaitMs);
    QTest::keyClicks(editor, QStringLiteral("Jigs2"));
    QWidget *viewport = window->tr_grp->viewport();
    const QPoint reels9 = window->tr_grp->visualItemRect(group(*window, "Reels9")).center();
    // The press and release on Reels9 end the edit and select Reels9.
    QTest::mousePress(viewport, Qt::LeftButton, {}, reels9);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, reels9);
    // The rename lands as Jigs2 while Reels9 stays selected, and Jigs2 appears among the other
    // groups.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(GroupFiles::pathOf("Jigs2")), kEventWaitMs);
    EXPECT_EQ(window->lab_grpTtr->text(), QStringLiteral("Reels9"));
    EXPECT_EQ(texts(*window->lst_grp), QStringList({"Jigs2"}));
    // A double-click on the selected Reels9 opens its one file and ends the dialog accepted.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, reels9);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, reels9);

    ASSERT_EQ(target.added.size(), 1);
    EXPECT_EQ(target.added[0].path, reels);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(GroupFiles::names(), QStringList({"Jigs2", "Reels9"}));
}

TEST_F(GroupsWindowTest, DeletingSelectsTheNeighbourAndTheLastOneClosesTheWindow)
{
    for (const char *name : {"A", "B", "C"})
        writeGroupFile(QString::fromLatin1(name), {});
    const auto window = openWindow();
    window->bt_editGrp_Click();
    window->show();

    // Deleting A, the first group, selects B, the one after it.
    window->bt_delGrp_Click();
    EXPECT_EQ(window->tr_grp->currentItem()->text(0), "B") << "the first deleted, the one after it";
    EXPECT_FALSE(QFile::exists(GroupFiles::pathOf("A")));
    window->tr_grp->setCurrentItem(group(*window, "C"));
    window->bt_delGrp_Click();
    EXPECT_EQ(window->tr_grp->currentItem()->text(0), "B") << "another deleted, the first";
    EXPECT_TRUE(window->isVisible());
    // Deleting the last group hides the window and leaves the group folder empty.
    window->bt_delGrp_Click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(GroupFiles::names().isEmpty());
}

// A folder left where the group's file was cannot be deleted as a file,
// whoever runs the test.
TEST_F(GroupsWindowTest, AGroupFileThatCannotBeDeletedIsReportedAndStaysListed)
{
    for (const char *name : {"A", "B"})
        writeGroupFile(QString::fromLatin1(name), {});
    const auto window = openWindow();
    window->bt_editGrp_Click();
    window->show();
    const QString path = GroupFiles::pathOf(QStringLiteral("A"));
    // The file is replaced by a folder at the same path holding a file, so removing it as a file
    // fails.
    ASSERT_TRUE(QFile::remove(path));
    writeBytes(path + QStringLiteral("/inside"), "x");

    window->bt_delGrp_Click();
    ASSERT_EQ(prompter->shown.size(), 1);
    // The report names the handler and the path that stayed.
    EXPECT_TRUE(prompter->shown[0].text.startsWith(QStringLiteral("Context: bt_delGrp_Click")));
    EXPECT_TRUE(prompter->shown[0].text.contains(path)) << prompter->shown[0].text.toStdString();
    EXPECT_EQ(names(*window->tr_grp), QStringList({"A", "B"}));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(GroupsWindowTest, AGroupIsRefusedOnlyWhenItReachesTheCurrentGroup)
{
    writeGroupFile(QStringLiteral("abc"), {});
    writeGroupFile(QStringLiteral("Direct"), {QStringLiteral("*abc")});
    writeGroupFile(QStringLiteral("Through"), {QStringLiteral("*Middle")});
    writeGroupFile(QStringLiteral("Middle"), {QStringLiteral("*abc")});
    writeGroupFile(QStringLiteral("Paths"), {QStringLiteral("/music/abc/reels.abc"), QStringLiteral("*Middle2")});
    writeGroupFile(QStringLiteral("Middle2"), {QStringLiteral("/tunes/abc.abc")});
    const auto window = openWindow();
    window->bt_editGrp_Click();
    window->tr_grp->setCurrentItem(group(*window, "abc"));
    // Option 1 switches adding from files to groups; the handler is called by hand after the
    // button is checked.
    window->opt_add[1]->setChecked(true);
    window->opt_add_Click(1);

    // Direct names abc, Through reaches it by way of Middle, and Paths holds abc only inside a
    // path and a file name; the first two are refused.
    for (const char *chosen : {"Direct", "Through", "Paths"}) {
        window->lst_grp->setCurrentItem(window->lst_grp->findItems(chosen, Qt::MatchExactly).first());
        window->bt_addFile_Click();
    }

    const QString circInGrp = GetLangString("Msg", "<circInGrp>");
    EXPECT_EQ(shownTexts(), QStringList({circInGrp, circInGrp}));
    EXPECT_EQ(groupBytes("abc"), "*Paths\r\n") << "a word shared with a path is no cycle";
}

TEST_F(GroupsWindowTest, ContentListAddsOnceRemovesAndTakesDroppedFiles)
{
    const QString reels = writeTune(QStringLiteral("reels.abc"));
    writeGroupFile(QStringLiteral("Session"), {reels});
    const auto window = openWindow();
    window->bt_editGrp_Click();

    // Adding a text already in the list keeps one row and selects it.
    window->AddItemToLstContent(reels, false);
    window->FichSave();
    EXPECT_EQ(texts(*window->lst_contentGrp), QStringList({reels}));
    EXPECT_EQ(window->lst_contentGrp->currentRow(), 0);
    // The upper-cased path is a different text and gets its own row.
    window->AddItemToLstContent(reels.toUpper(), false);
    EXPECT_EQ(window->lst_contentGrp->count(), 2) << "texts compare with their case";

    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile("/c.abc"), QUrl::fromLocalFile(reels), QUrl::fromLocalFile("/a.abc")});
    // Dropped files already listed are skipped, the rest are appended in drop order, and the group
    // is saved.
    ASSERT_TRUE(window->lst_contentGrp_OLEDragDrop(&dropped));
    EXPECT_EQ(groupBytes("Session"), (reels + "\r\n" + reels.toUpper() + "\r\n/c.abc\r\n/a.abc\r\n").toUtf8());

    window->lst_contentGrp->setCurrentRow(1);
    // Selecting a content row allows removing it and disables adding.
    window->lst_contentGrp_ItemClick();
    EXPECT_TRUE(window->bt_supFile->isEnabled());
    EXPECT_FALSE(window->bt_addFile->isEnabled());
    // A double-click removes the selected row, here the upper-cased path, and saves the group.
    window->lst_contentGrp_DblClick();
    EXPECT_FALSE(window->bt_supFile->isEnabled());
    EXPECT_EQ(groupBytes("Session"), (reels + "\r\n/c.abc\r\n/a.abc\r\n").toUtf8());
}

TEST_F(GroupsWindowTest, OpenOpensTheGroupsFilesAndClosesTheWindow)
{
    const QString reels = writeTune(QStringLiteral("reels.abc"));
    writeGroupFile(QStringLiteral("Session"), {reels});
    const auto window = openWindow();
    window->show();
    window->tr_grp->setCurrentItem(group(*window, "Session"));
    // Browse mode is enough to open: a selected group enables Open.
    ASSERT_TRUE(window->bt_openGrp->isEnabled());

    // A double-click opens the group, its file goes to the target, and the dialog ends accepted.
    window->tr_grp_DblClick();

    ASSERT_EQ(target.added.size(), 1);
    EXPECT_EQ(target.added[0].path, reels);
    EXPECT_EQ(hooks.duplicatesAsked, QStringList({"_file1"}));
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(GroupsWindowTest, MergeWritesANewFileButNeverOneThatIsOpen)
{
    const QString reels = writeTune(QStringLiteral("reels.abc"));
    // Session lists reels twice; merging keeps both copies, numbered X:1 and X:2, while opening
    // opens a file once.
    writeGroupFile(QStringLiteral("Session"), {reels, reels});
    const auto window = openWindow();
    window->show();
    window->tr_grp->setCurrentItem(group(*window, "Session"));

    const QString merged = home.filePath(QStringLiteral("merged.abc"));
    saveDialog->path = merged;
    // The merged file is written first; No then answers the question that follows, so nothing is
    // opened.
    prompter->answers = {Prompter::Answer::No};
    window->bt_grpToAbc_Click();
    // The save dialog is offered the group's name with .abc.
    EXPECT_EQ(saveDialog->suggested, QStringList({"Session.abc"}));
    EXPECT_EQ(readBytes(merged), "%abc\r\n%%abc-alias Session\r\n%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]\r\n"
                                 "\r\nX:1\r\nT:Reel\r\nK:D\r\nABcd|\r\n"
                                 "\r\nX:2\r\nT:Reel\r\nK:D\r\nABcd|\r\n\r\n");
    EXPECT_TRUE(window->isVisible()) << "No keeps the window open";
    EXPECT_TRUE(target.added.isEmpty());

    // A tune open under this path makes it a refused target for the merge.
    addFile({"X:1", "T:Open", "K:C"}, QStringLiteral("open.abc"));
    saveDialog->path = home.filePath(QStringLiteral("open.abc"));
    prompter->shown.clear();
    window->bt_grpToAbc_Click();
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.endsWith(GetLangString("Msg", "<openSyn>")));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("open.abc")))) << "nothing written over it";

    saveDialog->path = merged;
    // Yes opens the merged file, and the window closes accepted.
    prompter->answers = {Prompter::Answer::Yes};
    window->bt_grpToAbc_Click();
    ASSERT_EQ(target.added.size(), 1);
    EXPECT_EQ(target.added[0].path, merged);
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(GroupsWindowTest, HelpLabelsOpenTheirTopics)
{
    QList<QUrl> opened;
    // The URL opener is swapped for one that only records, so nothing is launched.
    setUrlOpener([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    const auto window = openWindow();
    window->lab_info3_Click();
    window->lab_Info4_Click();
    // Each label opens its own help topic in the current help language.
    EXPECT_EQ(opened, QList<QUrl>({helpTopicUrl(32, helpLanguage()), helpTopicUrl(31, helpLanguage())}));
}

TEST_F(MainWindowTest, TheGroupMenusShowTheGroupsWindow)
{
    // One saved group, so the browse menu has something to list.
    QDir().mkpath(userPath("user/grp"));
    writeBytes(userPath("user/grp/Session.txt"), "");
    const auto window = build();
    ModalDriver driver;
    QStringList states;
    // Each time the groups window comes up modally the driver runs this: it notes the mode and the
    // selected group, then rejects to end the dialog.
    const auto record = [&states](f_grp &groups) {
        const QList<QTreeWidgetItem *> chosen = groups.tr_grp->selectedItems();
        states.append(QStringLiteral("%1 %2").arg(groups.fr_editGrp->isVisible() ? "edit" : "browse",
                                                  chosen.isEmpty() ? "-" : chosen.first()->text(0)));
        groups.reject();
    };
    driver.answer<f_grp>(record);
    driver.answer<f_grp>(record);

    // Opening a group shows browse mode with nothing selected; the new-group menu shows edit mode
    // with a fresh NewGroup selected.
    window->findChild<QAction *>("mnu_openGrp")->trigger();
    window->findChild<QAction *>("mnu_doNew(3)")->trigger();

    EXPECT_EQ(states, QStringList({"browse -", "edit NewGroup"}));
    EXPECT_EQ(driver.seen, QStringList({"f_grp", "f_grp"}));
}
