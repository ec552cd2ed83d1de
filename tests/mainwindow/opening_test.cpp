/*
 * Drives the main window through the ways a file gets opened. These are a path handed off from
 * outside, the trash file read at start, direct opens that keep each file's text encoding, and the
 * File menu's dialog and folder window. Each test builds a window on a new user folder, writes
 * tune files there, and checks the open-file list, the tree selection, backups and prompts.
 * ModalDriver answers modal dialogs by type and records their names in order, so menu tests run
 * without a user. prompter collects every message the window would show, so an unexpected one
 * fails the test.
 */
#include "mainwindowfixture.h"

#include "editor/abceditor.h"
#include "editor/editmodecontroller.h"
#include "editor/editsession.h"
#include "editor/recoveryfile.h"
#include "library/library.h"
#include "library/librarytreeview.h"
#include "library/openfiledialog.h"
#include "library/f_openDir.h"
#include "modaldriver.h"
#include "testpaths.h"

#include <QAccessible>
#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

// A single tune with CRLF line ends and a spaced double bar, written into each file the tests
// open.
const QByteArray kTune = "X:1\r\nT:The Kesh\r\nK:G\r\nGAG| |BAB|\r\n";

// openFiles is reached through a const_cast so the helper can take a const window; the result
// lists each open file's path in list order.
QStringList openPaths(const f_main &window)
{
    QStringList paths;
    for (const OpenTarget::OpenFile &file : const_cast<f_main &>(window).openFiles())
        paths.append(file.path);
    return paths;
}

// Looks up a menu action by object name; a name no action has gives null.
QAction *action(const f_main &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

} // namespace

TEST_F(MainWindowTest, HandOffRestoresTheWindowOpensTheFileAndShowsIt)
{
    // A name with apostrophes and spaces checks that the handed path is used as it stands.
    const QString file = userPath(QStringLiteral("tunes/O'Carolan's Farewell.abc"));
    writeBytes(file, kTune);
    auto window = build();
    window->show();
    // Shown and then minimised, so the hand-off has to bring the window back.
    window->showMinimized();

    // Spaces around the path must be trimmed before the file is opened.
    window->ReceiveHandOff(QStringLiteral("  ") + file + QStringLiteral("  "));

    EXPECT_FALSE(window->isMinimized());
    ASSERT_EQ(openPaths(*window), QStringList{file});
    const QString key = window->openFiles().first().key;
    EXPECT_EQ(window->tr_ABC->selectedKey(), key);
    // Opening writes a .BAK copy next to the file.
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral(".BAK")));
    EXPECT_TRUE(prompter->shown.isEmpty());

    // Selecting _file0 first moves the selection away, so the repeated hand-off must select the
    // file again rather than open it twice.
    window->SimulerNodeClick(QStringLiteral("_file0"));
    window->ReceiveHandOff(file);
    EXPECT_EQ(openPaths(*window), QStringList{file}) << "an open file is only selected";
    EXPECT_EQ(window->tr_ABC->selectedKey(), key);
}

TEST_F(MainWindowTest, HandOffDuringAnEditOpensTheFileAndLeavesTheEditAsItWas)
{
    const QString edited = userPath(QStringLiteral("tunes/edited.abc"));
    const QString handed = userPath(QStringLiteral("tunes/handed.abc"));
    writeBytes(edited, kTune);
    writeBytes(handed, "X:7\r\nT:Handed Over\r\nK:D\r\nDFA|\r\n");
    auto window = build();
    const QString tuneKey = window->firstTuneKey(window->FichierOuvrir(edited, false, true, false));
    window->SimulerNodeClick(tuneKey);
    const QString original = window->txt_ABC->Text();
    window->editOrValidate();
    ASSERT_TRUE(window->isEditMode());
    // Puts the caret at the end of the first line and types 9, which changes that line of the
    // tune.
    const auto typeOnFirstLine = [&] {
        window->txt_ABC->setSelStart(window->txt_ABC->lineLength(0));
        QTest::keyClicks(window->txt_ABC, QStringLiteral("9"));
    };
    typeOnFirstLine();
    // Calls the recovery timer's handler at once to write the recovery file, whose bytes are kept
    // for comparison.
    window->editMode().session().tm_RecoverTune_Timer();
    const QString typed = window->txt_ABC->Text();
    const QByteArray recovered = readBytes(recoverTunePath());
    ASSERT_NE(typed, original);

    // A hand-off during an edit must open the second file without leaving edit mode or changing
    // the text, the current tune, the selection or the recovery file.
    window->ReceiveHandOff(handed);

    EXPECT_EQ(openPaths(*window), (QStringList{edited, handed}));
    EXPECT_TRUE(window->isEditMode());
    EXPECT_EQ(window->txt_ABC->Text(), typed);
    EXPECT_EQ(gKTuneCur, tuneKey);
    EXPECT_EQ(window->tr_ABC->selectedKey(), tuneKey);
    EXPECT_TRUE(window->stBar->currentMessage().endsWith(QStringLiteral(" ") + handed));
    window->editMode().session().tm_RecoverTune_Timer();
    EXPECT_EQ(readBytes(recoverTunePath()), recovered);
    EXPECT_TRUE(prompter->shown.isEmpty());

    // Undo still works after the hand-off, and validating a fresh edit stores the edited first
    // line in the library.
    ASSERT_TRUE(window->bt_undo->isEnabled());
    window->bt_undo->click();
    EXPECT_EQ(window->txt_ABC->Text(), original) << "undo still reaches the text before the edit";
    typeOnFirstLine();
    window->editOrValidate();
    EXPECT_FALSE(window->isEditMode()) << "the edit validates";
    // Only first lines are compared: typed was taken before the undo, and the second 9 lands at
    // the end of the same line.
    EXPECT_EQ(window->library().GetStringTune(tuneKey)->section(QStringLiteral("\r\n"), 0, 0),
              typed.section(QStringLiteral("\r\n"), 0, 0));
}

TEST_F(MainWindowTest, HandOffIgnoresWhatIsNoRegularFile)
{
    // A folder named like a tune file, so its path exists but is no regular file.
    QDir().mkpath(userPath(QStringLiteral("tunes.abc")));
    auto window = build();
    // An empty path, a blank one, a missing file and the folder must each be ignored with no
    // prompt.
    for (const QString &path : {QString(), QStringLiteral("   "), userPath(QStringLiteral("missing.abc")),
                                userPath(QStringLiteral("tunes.abc"))}) {
        SCOPED_TRACE(path.toStdString());
        window->ReceiveHandOff(path);
        EXPECT_TRUE(openPaths(*window).isEmpty());
        EXPECT_TRUE(prompter->shown.isEmpty());
    }
}

TEST_F(MainWindowTest, TrashFileIsOpenedLikeEveryFileButIntoTheTrash)
{
    // LF line ends, a spaced double bar and a Windows-1252 byte (0xE9, é).
    writeBytes(userPath(QStringLiteral("trash")), "%abc\nX:1\nT:Caf\xE9 reel\nK:D\nfed| |dAF|\n");
    // The file named trash in the user folder is read while the window is built, and appears as
    // node _file0.
    auto window = build();

    EXPECT_TRUE(prompter->shown.isEmpty());
    const LibraryNode *trash = window->library().store().node(QStringLiteral("_file0"));
    ASSERT_NE(trash, nullptr);
    // Byte 0xE9 followed by a space is not valid UTF-8, so the file is expected to be read as
    // Windows-1252.
    EXPECT_EQ(trash->encoding, TextEncoding::Windows1252);
    ASSERT_EQ(trash->child(1)->childCount(), 1);
    const Result<QString> tune = window->library().GetStringTune(trash->child(1)->firstChild()->key);
    ASSERT_TRUE(tune);
    // Read back, the tune has CRLF line ends, é decoded and the spaced double bar joined into ||.
    EXPECT_TRUE(tune->contains(QStringLiteral("T:Café reel\r\n"))) << tune->toStdString();
    EXPECT_TRUE(tune->contains(QStringLiteral("fed||dAF|"))) << tune->toStdString();
    // The trash gets no backup and never joins the open-file list.
    EXPECT_FALSE(QFileInfo::exists(userPath(QStringLiteral("trash.BAK"))));
    EXPECT_TRUE(openPaths(*window).isEmpty()) << "the trash is no open file";
}

TEST_F(MainWindowTest, OpeningKeepsTheEncodingHidesTheProgressAndEnablesSaveAll)
{
    const QString latin = userPath(QStringLiteral("tunes/latin.abc"));
    // One file is copied from test data and one holds the UTF-8 bytes for é, so each encoding is
    // detected once.
    writeBytes(latin, readBytes(testDataPath(QStringLiteral("windows1252.abc"))));
    const QString unicode = userPath(QStringLiteral("tunes/unicode.abc"));
    writeBytes(unicode, "X:1\r\nT:Caf\xC3\xA9\r\nK:D\r\n");
    auto window = build();
    // Save all starts disabled while no file is open.
    EXPECT_FALSE(action(*window, "mnu_SaveAll")->isEnabled());

    const QString latinKey = window->FichierOuvrir(latin, false, true, false);
    const QString unicodeKey = window->FichierOuvrir(unicode, false, true, false);

    EXPECT_EQ(window->library().store().node(latinKey)->encoding, TextEncoding::Windows1252);
    EXPECT_EQ(window->library().store().node(unicodeKey)->encoding, TextEncoding::Utf8);
    // The progress picture is hidden again once both opens end, and Save all is enabled in both
    // the menu and the main toolbar.
    EXPECT_FALSE(window->pic_Progress->isVisible());
    EXPECT_TRUE(action(*window, "mnu_SaveAll")->isEnabled());
    EXPECT_TRUE(window->mainButton(QStringLiteral("saveall"))->isEnabled());
}

TEST_F(MainWindowTest, FileMenuOpensThroughTheDialogAndTheFolderWindow)
{
    const QString file = userPath(QStringLiteral("tunes/reels.abc"));
    writeBytes(file, kTune);
    auto window = build();
    window->show();
    ModalDriver modals;
    // The dialog is answered by selecting the file and accepting; the folder window is answered by
    // Cancel, which must open nothing.
    modals.answer<OpenFileDialog>([&](OpenFileDialog &dialog) {
        dialog.selectFile(file);
        static_cast<QDialog &>(dialog).accept();   // protected in QFileDialog
    });
    modals.answer<f_openDir>([](f_openDir &folderWindow) { folderWindow.bt_cancel->click(); });

    action(*window, "mnu_openFile")->trigger();
    action(*window, "mnu_openDir")->trigger();

    // Both modals came up, in menu order, and only the dialog's file was opened and selected.
    EXPECT_EQ(modals.seen, QStringList({QStringLiteral("OpenFileDialog"), QStringLiteral("f_openDir")}));
    ASSERT_EQ(openPaths(*window), QStringList{file});
    EXPECT_EQ(window->tr_ABC->selectedKey(), window->openFiles().first().key);
}

// "&" marks the next letter as a shortcut in a label that has a buddy (the
// input box's prompt) and in a menu item; the accessible name is the text
// the user reads.
TEST_F(MainWindowTest, AFileNameWithAnAmpersandShowsAsItStands)
{
    const auto window = build();
    QTemporaryDir tunes;
    const QString path = tunes.filePath(QStringLiteral("O'Neill's reels & jigs.abc"));
    writeBytes(path, kTune);
    // A message-box prompter lets the window's real QInputDialog appear so the driver can read its
    // prompt; the scripted prompter is put back after the open.
    Prompter::install(std::make_unique<MessageBoxPrompter>());
    ModalDriver driver;
    QString aliasQuestion;
    driver.answer<QInputDialog>([&aliasQuestion](QInputDialog &question) {
        const QLabel *prompt = question.findChild<QLabel *>();
        // The accessible name is the text a user reads, so an & taken as a shortcut mark would be
        // missing from it.
        aliasQuestion = QAccessible::queryAccessibleInterface(const_cast<QLabel *>(prompt))->text(QAccessible::Name);
        question.reject();
    });

    // This open asks for an alias, and rejecting the question must still open the file.
    ASSERT_FALSE(window->FichierOuvrir(path, false, false, false).isEmpty());
    prompter = ScriptedPrompter::install();

    EXPECT_EQ(driver.seen, QStringList({"QInputDialog"}));
    // The prompt must start with the full path, & included, and a line break.
    EXPECT_TRUE(aliasQuestion.startsWith(path + QStringLiteral("\n"))) << aliasQuestion.toStdString();
    // The first recent-files action is found among its menu's accessible children, and its name
    // must read as the bare path.
    const QAction *recent = window->mnu_Recents[0];
    const auto *menu = qobject_cast<QMenu *>(recent->associatedObjects().value(0));
    ASSERT_NE(menu, nullptr);
    QAccessibleInterface *entries = QAccessible::queryAccessibleInterface(const_cast<QMenu *>(menu));
    QString recentEntry;
    for (int row = 0; row < entries->childCount(); ++row) {
        if (entries->child(row)->object() == recent)
            recentEntry = entries->child(row)->text(QAccessible::Name);
    }
    EXPECT_EQ(recentEntry, path);
}
