/*
 * Drives LibraryTreeHandlers through real mouse, key and drag events sent to a shown
 * LibraryTreeView over a Library of two files. RecordingWindow stands in for the main window and
 * logs each call it gets, so every test compares its calls list with the calls the handlers should
 * make. The fixture builds the library, model, saver, clipboard, trash, drop commands and opener
 * in the order of their declaration. Each one takes references to members declared before it.
 * Tests cover plain, Ctrl and right clicks, double clicks as set in the ini file, key releases,
 * and drag and drop of a tune onto other nodes.
 */
#include "app/general.h"
#include "app/inifile.h"
#include "library/fileopener.h"
#include "library/filesaver.h"
#include "library/library.h"
#include "library/librarymodel.h"
#include "library/librarytreeview.h"
#include "library/nodecolours.h"
#include "library/recentfiles.h"
#include "library/savedialog.h"
#include "library/treedropcommands.h"
#include "library/tunechangelistener.h"
#include "library/tuneclipboard.h"
#include "library/tunecommandsview.h"
#include "library/tunetrash.h"
#include "mainwindow/librarytreehandlers.h"
#include "mainwindow/librarytreewindow.h"
#include "scriptedprompter.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The main window as the tree's handlers and the tune commands see it:
// every call recorded, in order, as "call:argument".
struct RecordingWindow : LibraryTreeWindow, TuneCommandsView, TuneChangeListener
{
    // Like the main window, a click makes the node's tune current and readies a drag. The drop
    // tests rely on this: a tune key other than the one last clicked is refused.
    void NodeClick(const QString &key) override
    {
        calls.append("NodeClick:" + key);
        gKTuneCur = Library::GetKtune(key);
        gDragReady = true;
    }
    void SimulerNodeClick(const QString &key) override { calls.append("SimulerNodeClick:" + key); }
    void showTreeContextMenu(const QPoint &) override { calls.append("menu"); }
    void enableSaveTunesFilter() override { calls.append("saveTunesFltr"); }
    void mnu_playTune_Click() override { calls.append("play"); }
    void editCurrentTune() override { calls.append("edit"); }
    void addCurrentTuneToList() override { calls.append("list"); }
    void SetFlagModifFile(const QString &kFile) override { calls.append("modified:" + kFile); }
    // The clipboard and trash notices play no part in these tests, so they are ignored.
    void setPasteEnabled(bool, bool) override {}
    void fileTunesChanged(const QString &) override {}
    void tunesRemoved() override {}
    void tuneMoved(const QString &, const QString &) override {}
    void tuneCut(const QString &) override {}
    void cutTunePasted(const QString &) override {}
    void tuneDroppedAsPart(const QString &, const QString &) override {}

    QStringList calls;
};

// Answers every request for a save path with no choice at all.
struct NoSaveDialog : SaveDialog
{
    std::optional<SaveChoice> chooseSavePath(const QString &, const QString &) override { return {}; }
};

// Offers no open files, and every attempt to add one fails.
struct NoOpenTarget : OpenTarget
{
    QList<OpenFile> openFiles() const override { return {}; }
    Result<QString> addFile(const PreparedFile &) override { return Failure{"not here"}; }
    void addRecentFile(const QString &) override {}
};

} // namespace

// A shown tree of two open files, "_file1" with tunes X:1 and X:2 and
// "_file2" with X:3, every node expanded.
class LibraryTreeHandlersTest : public ::testing::Test
{
protected:
    // The globals for language, user folder and ini file must be in place before the library and
    // the trash are created. ASSERT_TRUE stops the test if the trash cannot be made.
    void SetUp() override
    {
        gLangue = QStringLiteral("English");
        gDirUser = folder.path();
        ini = std::make_unique<IniFile>(folder.filePath("fidcrest.ini"));
        gIni = ini.get();
        prompter = ScriptedPrompter::install();
        ASSERT_TRUE(library.createRootAndTrash(FileSaver::trashFilePath()));
        // AddStringFile returns the new file's key. The tunes are separated by a blank line with
        // CRLF endings.
        fileA = *library.AddStringFile(folder.filePath("a.abc"), "X:1\r\nT:A1\r\nK:D\r\nabc\r\n\r\nX:2\r\nT:A2\r\nK:D\r\ncde",
                                       false, true, false);
        fileB = *library.AddStringFile(folder.filePath("b.abc"), "X:3\r\nT:B1\r\nK:D\r\nfed", false, true, false);
        // The tree must be expanded, shown and exposed before visualRect gives real positions for
        // the mouse events.
        tree.setLibraryModel(&model);
        tree.resize(400, 800);
        tree.expandAll();
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    // Clears the globals that SetUp and NodeClick set, so the next test does not start with a
    // stale current tune or drag buffer. gIni is reset because the IniFile it points to is
    // destroyed with the fixture.
    void TearDown() override
    {
        gIni = nullptr;
        gKTuneCur.clear();
        gKFileCur.clear();
        gDragReady = false;
        gTuneDragBuffer.clear();
    }

    QString tune(const QString &fileKey, int row) const
    {
        // Tunes are the children of the file's "_bdyFile" node. row counts from 0 in file order.
        return library.store().node(fileKey + "_bdyFile")->child(row)->key;
    }

    // Mouse events aim at the middle of the node's row as the view draws it.
    QPoint centre(const QString &key) const { return tree.visualRect(model.indexOf(key)).center(); }

    void click(const QString &key, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(tree.viewport(), button, modifiers, centre(key));
    }

    std::optional<QRgb> colourOf(const QString &key) const { return library.store().node(key)->foreColor; }

    // C++ builds members in declaration order. The model needs the library's store, and each
    // command object takes references to the ones above it, so moving a line up could pass an
    // object that is not yet built.
    QTemporaryDir folder;
    std::unique_ptr<IniFile> ini;
    ScriptedPrompter *prompter = nullptr;
    Library library;
    LibraryModel model{library.store()};
    LibraryTreeView tree;
    RecordingWindow window;
    NoSaveDialog dialog;
    RecentFiles recents;
    FileSaver saver{library, dialog, recents};
    TuneClipboard clipboard{library, window, window};
    TuneTrash trash{library, saver, window, window};
    TreeDropCommands drops{library, clipboard, trash, window, window};
    NoOpenTarget noTarget;
    FileOpener opener{noTarget};
    LibraryTreeHandlers handlers{&tree, library, window, drops, opener};
    QString fileA, fileB;
};

TEST_F(LibraryTreeHandlersTest, AClickSelectsAndARightClickAlsoOpensTheMenu)
{
    click(tune(fileA, 1));
    EXPECT_EQ(tree.selectedKey(), tune(fileA, 1));
    click(fileB, {}, Qt::RightButton);
    EXPECT_EQ(tree.selectedKey(), fileB);
    // The right click selects the node first and then asks for the menu, giving two calls for it.
    EXPECT_EQ(window.calls, (QStringList{"NodeClick:" + tune(fileA, 1), "NodeClick:" + fileB, "menu"}));
}

// A Ctrl-click on a tune toggles its colour between tune and tuneFilter. A Ctrl-click on a file
// marks every tune in it. Each of the four Ctrl-clicks, including the one on "_file0", calls
// enableSaveTunesFilter once, and none of them moves the selection off fileB.
TEST_F(LibraryTreeHandlersTest, CtrlClickMarksTunesWithoutSelectingThem)
{
    click(fileB);
    window.calls.clear();
    click(tune(fileA, 0), Qt::ControlModifier);
    EXPECT_EQ(colourOf(tune(fileA, 0)), NodeColour::tuneFilter);
    click(tune(fileA, 0), Qt::ControlModifier);
    EXPECT_EQ(colourOf(tune(fileA, 0)), NodeColour::tune);
    click(fileA, Qt::ControlModifier);
    EXPECT_EQ(colourOf(tune(fileA, 0)), NodeColour::tuneFilter);
    EXPECT_EQ(colourOf(tune(fileA, 1)), NodeColour::tuneFilter);
    click("_file0", Qt::ControlModifier);
    EXPECT_EQ(window.calls, QStringList(4, "saveTunesFltr"));
    EXPECT_EQ(tree.selectedKey(), fileB);
}

// DblClcIdx is read at each double click: 0 plays, 1 edits, 2 adds to the list, and 3 or an
// unknown value such as 9 does nothing. A double click on a file node does nothing whatever the
// setting.
TEST_F(LibraryTreeHandlersTest, ADoubleClickRunsTheActionOfTheSetting)
{
    const QString settings[] = {"0", "1", "2", "3", "9"};
    const QStringList actions[] = {{"play"}, {"edit"}, {"list"}, {}, {}};
    click(tune(fileA, 0));
    window.calls.clear();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(settings[i].toStdString());
        ini->writeValue("General", "DblClcIdx", settings[i]);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, centre(tune(fileA, 0)));
        EXPECT_EQ(window.calls, actions[i]);
        window.calls.clear();
    }
    click(fileA);
    window.calls.clear();
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, centre(fileA));
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(LibraryTreeHandlersTest, UpAndDownSelectOnTheLastRelease)
{
    click(fileA);
    window.calls.clear();
    // The last argument marks this release as auto-repeated. It and the Shift release must both be
    // ignored, leaving only a plain final release to select.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&tree, &repeated);
    QTest::keyRelease(&tree, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(window.calls.isEmpty());
    QTest::keyRelease(&tree, Qt::Key_Down);
    // A release with no press before it does not move the current node, so the node reselected is
    // fileA.
    EXPECT_EQ(window.calls, QStringList{"SimulerNodeClick:" + fileA});
}

TEST_F(LibraryTreeHandlersTest, EveryKeyThatMovesTheCurrentNodeSelectsItOnRelease)
{
    const auto lastChild = [](const LibraryNode *node) { return node->child(node->childCount() - 1); };
    // Tune nodes have children of their own. lastLine is the last grandchild of fileB's tune,
    // which is the bottom row of the fully expanded tree.
    const QString lastLine = lastChild(lastChild(library.store().node(tune(fileB, 0))))->key;
    click(fileA);
    window.calls.clear();
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_End);
    EXPECT_EQ(tree.selectedKey(), lastLine);
    QTest::keyClick(&tree, Qt::Key_End);
    QTest::keyClick(&tree, Qt::Key_Home);
    QTest::keyClick(&tree, Qt::Key_Left);
    // The second End and the Left make no call because the current node does not move. Home lands
    // on the top node, keyed "abc".
    EXPECT_EQ(window.calls, (QStringList{"SimulerNodeClick:" + lastLine, "SimulerNodeClick:abc"}))
        << "End at the bottom and Left closing a branch move nothing";
}

TEST_F(LibraryTreeHandlersTest, ATuneDroppedOnAnotherFileMovesThere)
{
    const QString moved = tune(fileA, 0);
    click(moved);
    QMimeData data;
    // The drag payload is the tune's key in UTF-8 under the handlers' own MIME type.
    data.setData(LibraryTreeHandlers::tuneMimeType(), moved.toUtf8());
    QDragEnterEvent enter(centre(fileB), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(tree.dropHighlight(), fileB);
    QDropEvent drop(QPointF(centre(fileB)), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &drop);
    EXPECT_TRUE(tree.dropHighlight().isEmpty());
    // The moved tune is appended after X:3 and gains a closing CRLF. Only the file it left is
    // reported as modified.
    EXPECT_EQ(library.store().node(fileA + "_bdyFile")->childCount(), 1);
    ASSERT_EQ(library.store().node(fileB + "_bdyFile")->childCount(), 2);
    EXPECT_EQ(*library.GetStringTune(tune(fileB, 1)), "X:1\r\nT:A1\r\nK:D\r\nabc\r\n");
    EXPECT_TRUE(window.calls.contains("modified:" + fileA));
}

// The payload names X:2 while X:1 was clicked, so the enter is refused and the drop changes
// nothing.
TEST_F(LibraryTreeHandlersTest, ATuneKeyDraggedFromElsewhereIsRefused)
{
    click(tune(fileA, 0));
    QMimeData data;
    data.setData(LibraryTreeHandlers::tuneMimeType(), tune(fileA, 1).toUtf8());
    QDragEnterEvent enter(centre(fileB), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(centre(fileB)), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &drop);
    EXPECT_EQ(library.store().node(fileA + "_bdyFile")->childCount(), 2);
    EXPECT_EQ(library.store().node(fileB + "_bdyFile")->childCount(), 1);
}

TEST_F(LibraryTreeHandlersTest, TheDropHighlightFollowsTheDraggedTuneAndLeavesWithIt)
{
    click(tune(fileA, 0));
    QMimeData data;
    data.setData(LibraryTreeHandlers::tuneMimeType(), tune(fileA, 0).toUtf8());
    QDragEnterEvent enter(centre("abc"), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &enter);
    // The enter over "abc" is accepted and highlights that node.
    EXPECT_TRUE(enter.isAccepted()) << "an ignored enter would stop the moves that follow";
    EXPECT_EQ(tree.dropHighlight(), "abc");

    QDragMoveEvent overHeader(centre(fileB + "_hdrFile"), Qt::MoveAction, &data, Qt::LeftButton, {});
    // Accepted in advance, so a false isAccepted afterwards shows that the handler actively
    // refused the file's header as a target.
    overHeader.accept();
    QApplication::sendEvent(tree.viewport(), &overHeader);
    EXPECT_FALSE(overHeader.isAccepted());
    QDragMoveEvent overTune(centre(tune(fileB, 0)), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &overTune);
    EXPECT_TRUE(overTune.isAccepted());
    EXPECT_EQ(tree.dropHighlight(), tune(fileB, 0));

    // Leaving clears the highlight and drops nothing.
    QDragLeaveEvent leave;
    QApplication::sendEvent(tree.viewport(), &leave);
    EXPECT_TRUE(tree.dropHighlight().isEmpty());
    EXPECT_EQ(library.store().node(fileB + "_bdyFile")->childCount(), 1);
}
