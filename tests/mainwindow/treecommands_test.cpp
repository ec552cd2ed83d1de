/*
 * Tests the library tree's tune commands through a built main window. They cover copy, delete to
 * the trash, restore from the trash panel into one of two files with the same name, delete for
 * good, and empty the trash. They also check that tune-list entries follow tunes moved by
 * drag-and-drop or by cut and paste, and leave when a tune leaves the open files. Tests act
 * through the window's actions and widgets, with the ScriptedPrompter answering confirmations, and
 * read results from the library's node store.
 */
#include "mainwindowfixture.h"

#include "library/library.h"
#include "library/librarymodel.h"
#include "library/librarytreeview.h"
#include "mainwindow/librarytreehandlers.h"
#include "search/tunelistcontroller.h"
#include "search/tunelistitems.h"
#include "testpaths.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

QString addFile(Library &library, const QString &path, const QString &text)
{
    return *library.AddStringFile(path, text, false, true, false);
}

const LibraryNode *body(const Library &library, const QString &fileKey)
{
    // A file's tunes are the children of its "<key>_bdyFile" node. With key "_file0" this is the
    // trash.
    return library.store().node(fileKey + "_bdyFile");
}

} // namespace

class TreeCommandsTest : public MainWindowTest
{
protected:
    // The tune clipboard and the current tune and file keys are globals, so they are cleared
    // before the next test builds its window.
    void TearDown() override
    {
        gTuneClipboard.clear();
        gKTuneCur.clear();
        gKFileCur.clear();
        MainWindowTest::TearDown();
    }
};

TEST_F(TreeCommandsTest, TheTuneMenuAndToolbarRunTheTuneCommands)
{
    std::unique_ptr<f_main> window = build();
    Library &library = window->library();
    const QString file =
        addFile(library, userPath("set.abc"), "X:1\r\nT:A\r\nK:D\r\nabc\r\n\r\nX:2\r\nT:B\r\nK:D\r\ncde");
    window->SimulerNodeClick(body(library, file)->child(0)->key);
    window->mainButton("tunecopy")->trigger();
    // The clipboard holds the current tune's key and a CRLF before the tune's own text.
    EXPECT_TRUE(gTuneClipboard.startsWith(gKTuneCur + "\r\nX:1\r\n"));
    EXPECT_TRUE(window->findChild<QAction *>("mnu_pasteTune")->isEnabled());

    window->SimulerNodeClick(body(library, file)->child(1)->key);
    // The answer is queued before the trigger because the delete asks for confirmation.
    prompter->answers = {Prompter::Answer::Yes};
    window->findChild<QAction *>("mnu_delTune(1)")->trigger();
    EXPECT_EQ(body(library, file)->childCount(), 1);
    // mnu_delTune(1) leaves the trash empty, and the file's node is selected afterwards.
    EXPECT_EQ(library.store().node("_file0_bdyFile")->childCount(), 0);
    EXPECT_EQ(window->tr_ABC->selectedKey(), file);
}

TEST_F(TreeCommandsTest, TheTrashPanelRestoresIntoTheChosenFileOfTwoWithOneName)
{
    std::unique_ptr<f_main> window = build();
    Library &library = window->library();
    const QString first = addFile(library, userPath("a/set.abc"), "X:1\r\nT:A\r\nK:D\r\nabc");
    const QString second = addFile(library, userPath("b/set.abc"), "X:2\r\nT:B\r\nK:D\r\ncde");
    window->SimulerNodeClick(body(library, first)->child(0)->key);
    prompter->answers = {Prompter::Answer::Yes};
    // The toolbar's delete moves the tune into the trash, where it becomes child 0.
    window->mainButton("tunedel")->trigger();
    const QString trashed = body(library, "_file0")->child(0)->key;

    window->SimulerNodeClick(trashed);
    QComboBox *files = window->lst_fichOuverts;
    // Three entries: two files whose shown texts are equal, and entry 0.
    ASSERT_EQ(files->count(), 3);
    EXPECT_EQ(files->itemText(1), files->itemText(2));
    files->setCurrentIndex(2);
    // After index 2 is picked, the list's click handler is called so the panel takes the second
    // file as its target.
    window->lst_fichOuverts_Click();
    window->opt_Rest[1]->click();
    EXPECT_TRUE(window->bt_Rest->isEnabled());
    window->bt_Rest->click();
    // The tune lands in the second file only, and the trash is empty again.
    EXPECT_EQ(body(library, second)->childCount(), 2);
    EXPECT_EQ(body(library, first)->childCount(), 0);
    EXPECT_EQ(body(library, "_file0")->childCount(), 0);
    EXPECT_FALSE(window->bt_Rest->isEnabled());
}

TEST_F(TreeCommandsTest, TheTrashPanelDeletesForGoodEmptiesAndCloses)
{
    std::unique_ptr<f_main> window = build();
    Library &library = window->library();
    const QString file =
        addFile(library, userPath("set.abc"), "X:1\r\nT:A\r\nK:D\r\nabc\r\n\r\nX:2\r\nT:B\r\nK:D\r\ncde");
    // Child 0 is deleted twice, so both tunes go to the trash.
    for (int i = 0; i < 2; ++i) {
        window->SimulerNodeClick(body(library, file)->child(0)->key);
        prompter->answers = {Prompter::Answer::Yes};
        window->mainButton("tunedel")->trigger();
    }
    ASSERT_EQ(body(library, "_file0")->childCount(), 2);

    window->SimulerNodeClick(body(library, "_file0")->child(0)->key);
    EXPECT_FALSE(window->pic_trash->isHidden());
    QTest::mouseClick(window->lab_Close, Qt::LeftButton);
    EXPECT_TRUE(window->pic_trash->isHidden());

    window->SimulerNodeClick(body(library, "_file0")->child(0)->key);
    // Deleting one trash tune for good also hides the panel.
    window->bt_supprTunePoubelle->click();
    EXPECT_EQ(body(library, "_file0")->childCount(), 1);
    EXPECT_TRUE(window->pic_trash->isHidden());

    window->SimulerNodeClick(body(library, "_file0")->child(0)->key);
    prompter->answers = {Prompter::Answer::Yes};
    window->bt_emptyTrash->click();
    EXPECT_EQ(body(library, "_file0")->childCount(), 0);
    EXPECT_TRUE(window->pic_trash->isHidden());
    // Emptying the trash rewrites its file at once: no tune header is left on disk.
    EXPECT_FALSE(QString::fromUtf8(readBytes(userPath("trash"))).contains("X:"));
}

namespace {

// A shown window with two files, "A" of three tunes and "B" of two, every
// tune in the tune list, the second one to be played three times.
class ListedTuneTest : public TreeCommandsTest
{
protected:
    void SetUp() override
    {
        TreeCommandsTest::SetUp();
        openWindow();
    }

    // This can be called again: assigning `window` destroys the previous window, so each table
    // case starts fresh. The window is shown and made active so the tree has a real viewport for
    // the drag events.
    void openWindow()
    {
        window = build();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        Library &library = window->library();
        fileA = addFile(library, userPath("a.abc"),
                        "X:1\r\nT:A1\r\nK:D\r\nabc\r\n\r\nX:2\r\nT:A2\r\nK:D\r\ncde\r\n\r\n"
                        "X:3\r\nT:A3\r\nK:D\r\nefg");
        fileB = addFile(library, userPath("b.abc"), "X:4\r\nT:B1\r\nK:G\r\nGAB\r\n\r\nX:5\r\nT:B2\r\nK:G\r\nBcd");
        for (const QString &file : {fileA, fileB}) {
            // Tunes are added in file order, so rows 0 to 4 are A1, A2, A3, B1, B2.
            for (const auto &tune : body(library, file)->children)
                window->tuneList().AddTunetolst(tune->key);
        }
        // Row 1 is A2; its count in column 1 becomes 3.
        window->lst_set->topLevelItem(1)->setText(1, QStringLiteral("3"));
        moved = body(library, fileA)->child(1)->key;
    }

    QPoint centre(const QString &key) const
    {
        // The tree scrolls to the row first, so that visualRect gives a point inside the viewport.
        window->tr_ABC->ensureVisible(key);
        return window->tr_ABC->visualRect(window->tr_ABC->libraryModel()->indexOf(key)).center();
    }

public:
    // Presses the tune, as a drag starts, and drops it on the target.
    void drag(const QString &tune, const QString &target)
    {
        QWidget *viewport = window->tr_ABC->viewport();
        // The click selects the dragged tune, as the press that starts a drag would.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(tune));
        QMimeData data;
        // The drag carries the tune's key as UTF-8 under the tree handlers' own MIME type.
        data.setData(LibraryTreeHandlers::tuneMimeType(), tune.toUtf8());
        // An enter event and then a drop event are sent straight to the viewport, both at the
        // target's centre, with no real drag loop.
        QDragEnterEvent enter(centre(target), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDropEvent drop(QPointF(centre(target)), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
    }

    // The action is found by object name and triggered.
    void run(const char *action) { window->findChild<QAction *>(QLatin1String(action))->trigger(); }

    void cutAndPaste(const QString &tune, const QString &target)
    {
        window->SimulerNodeClick(tune);
        run("mnu_cutTune");
        window->SimulerNodeClick(target);
        run("mnu_pasteTune");
    }

protected:
    // Each entry as "its tune's caption x count", in list order.
    QStringList entries() const
    {
        // "(gone)" marks an entry whose key no longer names any node, so a stale entry still shows
        // up in the comparison.
        QStringList shown;
        for (int row = 0; row < window->lst_set->topLevelItemCount(); ++row) {
            const QTreeWidgetItem &item = *window->lst_set->topLevelItem(row);
            const LibraryNode *tune = window->library().store().node(tuneKeyOf(item));
            shown.append((tune ? tune->text : QStringLiteral("(gone)")) + u'x' + item.text(1));
        }
        return shown;
    }

    std::unique_ptr<f_main> window;
    QString fileA, fileB, moved;
};

} // namespace

// The tune still exists: its entry follows it, in its place, with its count.
TEST_F(ListedTuneTest, AListedTuneMovedToAnotherFileKeepsItsEntry)
{
    const struct
    {
        const char *why;
        // A pointer to member lets drag and cutAndPaste share one table, since both take the tune
        // and the target.
        void (ListedTuneTest::*move)(const QString &, const QString &);
        int target;   // B's first tune, or B itself
        // Dropping on file B appends the tune as B's third tune, index 2. Dropping on B1 puts it
        // before B1, at index 0.
        int place;    // among B's tunes after the move
    } cases[] = {
        {"dragged onto the other file", &ListedTuneTest::drag, -1, 2},
        {"dragged onto a tune of the other file", &ListedTuneTest::drag, 0, 0},
        {"cut, then pasted on a tune of the other file", &ListedTuneTest::cutAndPaste, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        openWindow();
        (this->*c.move)(moved, c.target < 0 ? fileB : body(window->library(), fileB)->child(c.target)->key);

        ASSERT_EQ(body(window->library(), fileB)->childCount(), 3);
        const QString there = body(window->library(), fileB)->child(c.place)->key;
        // The moved tune keeps its caption "[2] A2 ", taken from its X: number.
        EXPECT_EQ(window->library().store().node(there)->text, QStringLiteral("[2] A2 "));
        EXPECT_EQ(entries(), QStringList({"[1] A1 x1", "[2] A2 x3", "[3] A3 x1", "[4] B1 x1", "[5] B2 x1"}));
        // Row 1 now holds the moved tune's new key, and its count is still 3.
        EXPECT_EQ(tuneKeyOf(*window->lst_set->topLevelItem(1)), there);
        EXPECT_EQ(window->tb_lstSet->text(), QStringLiteral("Tune list (5) "));
    }
}

TEST_F(ListedTuneTest, ATuneThatLeavesTheOpenFilesLeavesTheList)
{
    const QStringList others = {"[1] A1 x1", "[3] A3 x1", "[4] B1 x1", "[5] B2 x1"};

    window->SimulerNodeClick(moved);
    // A cut takes the tune's entry out of the list at once, and the counter drops to 4.
    run("mnu_cutTune");
    EXPECT_EQ(entries(), others) << "on the clipboard, the tune is in no open file";
    EXPECT_EQ(window->tb_lstSet->text(), QStringLiteral("Tune list (4) "));

    window->SimulerNodeClick(body(window->library(), fileB)->child(0)->key);
    // Copying while a cut is pending asks a question; Yes gives up the cut, and pasting the copy
    // into A adds no entry.
    prompter->answers = {Prompter::Answer::Yes};
    run("mnu_copyTune");
    window->SimulerNodeClick(fileA);
    run("mnu_pasteTune");
    EXPECT_EQ(entries(), others) << "the cut was given up for a copy: pasting the copy lists nothing";

    window->SimulerNodeClick(body(window->library(), fileA)->child(0)->key);
    prompter->answers = {Prompter::Answer::Yes};
    // Deleting A1 removes its entry as well.
    run("mnu_delTune(1)");
    EXPECT_EQ(entries(), QStringList({"[3] A3 x1", "[4] B1 x1", "[5] B2 x1"}));
}

TEST_F(ListedTuneTest, EmptyingTheListForgetsTheEntryOfACutTune)
{
    window->SimulerNodeClick(moved);
    run("mnu_cutTune");
    // The list is emptied while the cut tune is on the clipboard. Pasting it into B restores the
    // tune but brings back no entry.
    window->tuneList().mnu_emptyLst_Click();
    window->SimulerNodeClick(body(window->library(), fileB)->child(0)->key);
    run("mnu_pasteTune");
    EXPECT_EQ(body(window->library(), fileB)->childCount(), 3);
    EXPECT_TRUE(entries().isEmpty());
}
