/*
 * Drives a shown main window with keys, clicks, menu triggers and closing, then checks what each
 * one reaches: dispatcher handlers, pane geometry, settings written and prompts shown. Each test
 * calls show() to build the window from the fixture's settings, so values given to set() before
 * show() are the ones the window starts from. tuneFile() writes ABC bytes into a temporary folder
 * and open() loads them, returning the key the tests use for that file. Handlers are swapped for
 * recorders through window->commands().setHandler. The fixture's prompter records each question it
 * is shown and answers from its queued answers.
 */
#include "mainwindowfixture.h"

#include "app/langtexts.h"
#include "editor/abceditor.h"
#include "library/library.h"
#include "library/librarytreeview.h"
#include "mainwindow/commanddispatch.h"
#include "search/savedtunelist.h"
#include "platform/urlopener.h"
#include "search/restoretunelist.h"
#include "search/tunelistitems.h"
#include "tablature/f_mktabs.h"
#include "testpaths.h"
#include "eventwait.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {
// Three tunes numbered X:1 to X:3 with CRLF line ends, separated by blank lines; the tests refer
// to keys ending in _tune1 to _tune3 of a file opened from these bytes.
const QByteArray kThreeTunes = "X:1\r\nT:Reel one\r\nK:D\r\nabc|\r\n\r\n"
                               "X:2\r\nT:Jig two\r\nK:G\r\ndef|\r\n\r\n"
                               "X:3\r\nT:Air three\r\nK:A\r\nfed|\r\n";

// A shown and active main window over a new user's data folder, with
// files of its own to open.
class BehaviourTest : public MainWindowTest
{
protected:
    // The fixture's own set-up runs first, then showTips is written as 0 before any test calls
    // show(), so every window built here starts with that setting.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        set(QStringLiteral("General"), QStringLiteral("showTips"), QStringLiteral("0"));
    }

    // An ASSERT inside a void helper returns only from the helper, so a test that calls show()
    // carries on even when the window never became active.
    void show()
    {
        // Assigning to the unique_ptr destroys any earlier window, and only after the new one has
        // been built.
        window = build();
        window->show();
        // QTest key clicks go to the focus widget, which needs an active window; setActiveWindow
        // asks for that and qWaitForWindowActive waits until the window system grants it.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Writes the bytes under the given name in the temporary folder and returns the full path; the
    // content defaults to kThreeTunes.
    QString tuneFile(const QString &name, const QByteArray &bytes = kThreeTunes)
    {
        const QString path = m_tunes.filePath(name);
        writeBytes(path, bytes);
        return path;
    }

    // Writes the tune file and loads it through FichierOuvrir with the same flags every test here
    // uses; the returned string serves as the file's library key.
    QString open(const QString &name)
    {
        return window->FichierOuvrir(tuneFile(name), false, true, false);
    }

    // setFocus can take effect only once events have run, so the check polls for up to
    // kEventWaitMs.
    void focus(QWidget *widget)
    {
        widget->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(widget->hasFocus(), kEventWaitMs);
    }

    // Closes the window as its close box does; true when it closed.
    bool closeWindow() { return window->close(); }

    // The image name on a key's library node; the tests compare it with fileabc and fileabcm to
    // tell a saved file from a modified one.
    QString image(const QString &key) const { return window->library().store().node(key)->image; }

    // Null until show() runs; resetting it destroys the window without going through
    // closeWindow().
    std::unique_ptr<f_main> window;
    // Holds this test's tune files; QTemporaryDir removes the folder and its contents when the
    // fixture is destroyed.
    QTemporaryDir m_tunes;
};

// Finds an action by object name anywhere under the window; null when no child has that name.
QAction *command(const f_main &window, const QString &name)
{
    return window.findChild<QAction *>(name);
}

// Every item's text in order, so that a whole list can be compared before and after a language
// change.
QStringList comboTexts(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->itemText(i));
    return texts;
}
} // namespace

// F5 and Escape act only through whichever of edit, ok and cancel is both visible and enabled; the
// first phase leaves no such button, so neither key triggers anything.
TEST_F(BehaviourTest, EditKeysUseTheEditToolbarButtonsThatStand)
{
    show();
    QAction *edit = window->editButton("abcedit");
    QAction *validate = window->editButton("ok");
    QAction *cancel = window->editButton("cancel");
    QSignalSpy edits(edit, &QAction::triggered), validations(validate, &QAction::triggered),
        cancels(cancel, &QAction::triggered);
    focus(window->tr_ABC);

    edit->setVisible(true);
    edit->setEnabled(false);
    validate->setVisible(false);
    cancel->setVisible(false);
    QTest::keyClick(window->tr_ABC, Qt::Key_F5);
    QTest::keyClick(window->tr_ABC, Qt::Key_Escape);
    EXPECT_EQ(edits.count() + validations.count() + cancels.count(), 0) << "no button both shown and usable";

    // With edit visible and enabled, F5 triggers it exactly once.
    edit->setEnabled(true);
    QTest::keyClick(window->tr_ABC, Qt::Key_F5);
    EXPECT_EQ(edits.count(), 1);

    // Now only ok and cancel stand: F5 validates and Escape cancels, while edit, though still
    // enabled, is hidden and its count stays at 1.
    edit->setVisible(false);
    validate->setVisible(true);
    validate->setEnabled(true);
    cancel->setVisible(true);
    cancel->setEnabled(true);
    // Editing disables the tree, so these keys go to the editor.
    focus(window->txt_ABC);
    QTest::keyClick(window->txt_ABC, Qt::Key_F5);
    QTest::keyClick(window->txt_ABC, Qt::Key_Escape);
    EXPECT_EQ(validations.count(), 1);
    EXPECT_EQ(cancels.count(), 1);
    EXPECT_EQ(edits.count(), 1);
}

TEST_F(BehaviourTest, CtrlRDrawsTheScoreAndNeverReachesTheEditor)
{
    show();
    // With the editor unlocked, typed keys change its text, so a Ctrl+R that leaked through to the
    // editor would show up as an r.
    window->txt_ABC->setLocked(false);
    focus(window->txt_ABC);
    QSignalSpy draws(window->bt_seeScore, &QPushButton::clicked);
    QTest::keyClick(window->txt_ABC, Qt::Key_R, Qt::ControlModifier);
    // Ctrl+Shift+R must not count as a second draw.
    QTest::keyClick(window->txt_ABC, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(draws.count(), 1) << "Ctrl+Shift+R is not Ctrl+R";
    EXPECT_FALSE(window->txt_ABC->toPlainText().contains(u'r'));
}

TEST_F(BehaviourTest, AltArrowsStepTheTempoAndVolumeWhilePlainArrowsStayInTheEditor)
{
    show();
    QLineEdit *tempo = window->txt_midi[0];
    QLineEdit *volume = window->txt_midi[1];
    const int tempoBefore = window->scr_Midi[0]->value();
    const int volumeBefore = window->scr_Midi[1]->value();
    window->txt_ABC->setLocked(false);
    window->txt_ABC->setPlainText(QStringLiteral("abc\ndef"));
    focus(window->txt_ABC);
    // In "abc\ndef", Right moves the cursor from 0 to 1 and Down moves it to column 1 of the
    // second line, position 4 + 1 = 5.
    window->txt_ABC->moveCursor(QTextCursor::Start);

    // Plain arrows move the cursor and leave the focus and the tempo untouched.
    QTest::keyClick(window->txt_ABC, Qt::Key_Right);
    QTest::keyClick(window->txt_ABC, Qt::Key_Down);
    EXPECT_TRUE(window->txt_ABC->hasFocus());
    EXPECT_EQ(window->txt_ABC->textCursor().position(), 5);
    EXPECT_EQ(window->scr_Midi[0]->value(), tempoBefore);

    // Alt+Right moves focus to the tempo field and raises tempo by 2; Alt+Down from there moves on
    // to volume and lowers volume by 2.
    QTest::keyClick(window->txt_ABC, Qt::Key_Right, Qt::AltModifier);
    EXPECT_TRUE(tempo->hasFocus());
    EXPECT_EQ(tempo->text(), QString::number(tempoBefore + 2));
    EXPECT_EQ(window->scr_Midi[0]->value(), tempoBefore + 2);
    QTest::keyClick(tempo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(volume->hasFocus());
    EXPECT_EQ(window->scr_Midi[1]->value(), volumeBefore - 2);
}

TEST_F(BehaviourTest, AltF11OpensTheFileNamedOnTheClipboardAndLeavesTheClipboard)
{
    show();
    focus(window->tr_ABC);
    const QString path = tuneFile(QStringLiteral("handed.abc"));
    // The spaces and newline around the path check that the clipboard text is trimmed before the
    // file is opened.
    const QString clipboardText = QStringLiteral("  ") + path + QStringLiteral(" \n");
    // A text that names no existing file opens nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("no such file"));
    QTest::keyClick(window->tr_ABC, Qt::Key_F11, Qt::AltModifier);
    EXPECT_TRUE(window->openFiles().isEmpty());

    QGuiApplication::clipboard()->setText(clipboardText);
    // Ctrl+Alt+F11 must not be taken for Alt+F11.
    QTest::keyClick(window->tr_ABC, Qt::Key_F11, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(window->openFiles().isEmpty()) << "Ctrl+Alt+F11 is not Alt+F11";
    QTest::keyClick(window->tr_ABC, Qt::Key_F11, Qt::AltModifier);
    ASSERT_EQ(window->openFiles().size(), 1);
    EXPECT_EQ(window->openFiles().first().path, path);
    // The opened file also becomes the current file.
    EXPECT_EQ(gKFileCur, window->openFiles().first().key);
    // The clipboard keeps its text, whitespace included.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboardText);
}

TEST_F(BehaviourTest, F10TwiceKeepsOrSharesTheViewByTheSaveZoomSetting)
{
    struct ZoomCase
    {
        const char *why;
        QString saveZoom;
        int fullScreenZoom;   // shown after the first F10
        int normalZoom;       // shown after the second
    };
    // With SaveZoom 1, the full view shows ZoomMax and the normal view gets Zoom back; with 0, the
    // slider keeps whatever it shows across each switch. ZoomMax starts empty, and 130 is what the
    // full view is expected to show in that case.
    const ZoomCase cases[] = {
        {"each view keeps its own zoom", "1", 130, 110},
        {"the view stays as it is", "0", 110, 150},
    };
    for (const ZoomCase &c : cases) {
        SCOPED_TRACE(c.why);
        set("Editeur", "SaveZoom", c.saveZoom);
        set("Editeur", "Zoom", "110");
        set("Editeur", "ZoomMax", "");
        show();
        focus(window->tr_ABC);
        // Taken before the first F10, so the second F10 can be checked to put the score back
        // exactly where it was.
        const QRect normalScore = window->pic_Mus->geometry();
        window->sl_Zoom->setValue(110);

        QTest::keyClick(window->tr_ABC, Qt::Key_F10);
        EXPECT_TRUE(window->isScoreFullScreen());
        // In full screen pic_Mus fills the whole central widget and img_playerMax is shown.
        EXPECT_EQ(window->pic_Mus->geometry(), window->centralWidget()->rect());
        EXPECT_TRUE(window->img_playerMax->isVisibleTo(window.get()));
        EXPECT_EQ(window->sl_Zoom->value(), c.fullScreenZoom);
        // A zoom changed while in full screen is the value expected as ZoomMax after leaving it.
        window->sl_Zoom->setValue(150);
        // The second F10 goes to pic_Mus, the widget that now fills the window.
        QTest::keyClick(window->pic_Mus, Qt::Key_F10);
        EXPECT_FALSE(window->isScoreFullScreen());
        EXPECT_EQ(window->pic_Mus->geometry(), normalScore);
        EXPECT_FALSE(window->img_playerMax->isVisibleTo(window.get()));
        EXPECT_EQ(window->sl_Zoom->value(), c.normalZoom);
        // Both cases write Zoom 110 and ZoomMax 150 whatever SaveZoom says; the normal horizontal
        // scroll is stored as the scroll bar's minimum and the full-screen one as its current
        // value.
        EXPECT_EQ(get("Editeur", "Zoom"), "110");
        EXPECT_EQ(get("Editeur", "ZoomMax"), "150");
        EXPECT_EQ(get("Editeur", "ScrollHScore"), QString::number(window->scr_musH->minimum()));
        EXPECT_EQ(get("Editeur", "ScrollHScoreMax"), QString::number(window->scr_musH->value()));
        // Destroys this case's window so the next case builds a new one from its own settings.
        window.reset();
    }
}

// A stored ZoomMax of 9000 lies above the slider's range; entering full screen must leave the
// slider at its maximum.
TEST_F(BehaviourTest, StoredZoomOutsideTheSliderIsClampedOnEnteringFullScreen)
{
    set("Editeur", "ZoomMax", "9000");
    show();
    window->img_fullScrn_Click();
    EXPECT_EQ(window->sl_Zoom->value(), window->sl_Zoom->maximum());
}

TEST_F(BehaviourTest, CtrlWMaximisesTheEditorAndBringsItBack)
{
    show();
    // The button's tooltip names the shortcut.
    EXPECT_EQ(window->bt_editMax->toolTip(), QStringLiteral("Ctrl+W"));
    focus(window->tr_ABC);
    const QRect normalEditor = window->txt_ABC->geometry();
    const QSize client = window->centralWidget()->size();

    // Maximised, the editor reaches the right and bottom edges of the client area and keeps focus;
    // QRect's bottom() and right() are the size minus 1.
    QTest::keyClick(window->tr_ABC, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(window->isEditorMaximised());
    EXPECT_EQ(window->tb_edit->y(), 0) << "outside edit mode the toolbar starts at the top";
    EXPECT_EQ(window->txt_ABC->geometry().bottom(), client.height() - 1);
    EXPECT_EQ(window->txt_ABC->geometry().right(), client.width() - 1);
    EXPECT_TRUE(window->txt_ABC->hasFocus());

    QTest::keyClick(window->txt_ABC, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window->isEditorMaximised());
    EXPECT_EQ(window->txt_ABC->geometry(), normalEditor);

    // With pic_clavier shown, maximising stacks the editor above it: pic_clavier takes the bottom
    // at full width and the editor ends one pixel above its top.
    window->pic_clavier->show();
    window->ResizeWindow();
    window->bt_editMax_Click();
    EXPECT_EQ(window->tb_edit->y(), 0) << "the warning band lies over the main toolbar";
    EXPECT_EQ(window->pic_clavier->geometry().bottom(), client.height() - 1);
    EXPECT_EQ(window->pic_clavier->width(), client.width());
    EXPECT_EQ(window->txt_ABC->geometry().bottom(), window->pic_clavier->y() - 1);
    // Resizing the window ends the maximised editor; the check polls until events have run.
    window->resize(window->size() + QSize(20, 20));
    QTRY_VERIFY_WITH_TIMEOUT(!window->isEditorMaximised(), kEventWaitMs);
}

TEST_F(BehaviourTest, EveryButtonAndButtonMenuOfTheToolbarReachesItsHandlerOnce)
{
    show();
    // With mnu_Morceau enabled, print and topdf pick the tune commands, and the expected calls are
    // written that way below.
    command(*window, "mnu_Morceau")->setEnabled(true);
    QList<MenuCall> calls, expected;
    // Appends the call to the expected list and points its handler at a recorder that appends the
    // handler name and index to calls, so order and count are compared as a whole at the end.
    const auto record = [&](const MenuCall &call) {
        expected.append(call);
        window->commands().setHandler(call.handler, [&calls, name = call.handler](int index) {
            calls.append({name, index});
        });
    };
    for (QAction *button : window->tb_main->actions()) {
        // Toolbar actions are named prefix:key, so section(':', 1) of "tb_main:topdf" gives topdf;
        // menu entries use their last section, such as topdffile.
        const QString key = button->objectName().section(u':', 1);
        SCOPED_TRACE(key.toStdString());
        // print and topdf have no fixed call, since the dispatcher picks one from the enabled
        // menus; every other key takes its call from toolbarCall.
        if (key == u"print")
            record({"mnu_printTune_Click"});
        else if (key == u"topdf")
            record({"mnu_ExportTuneViaGS_Click", 0});
        else
            record(*toolbarCall(key));
        button->setEnabled(true);
        // A real mouse click on the button's widget goes through the toolbar the way a user's
        // click would.
        QTest::mouseClick(window->tb_main->widgetForAction(button), Qt::LeftButton);
        if (!button->menu())
            continue;
        for (QAction *entry : button->menu()->actions()) {
            record(*buttonMenuCall(entry->objectName().section(u':', -1)));
            entry->setEnabled(true);
            entry->trigger();
        }
    }
    // 19 toolbar buttons plus 9 button-menu entries give 28 calls, expected in the order they were
    // clicked.
    EXPECT_EQ(expected.size(), 28) << "19 buttons and 9 button menus";
    EXPECT_EQ(calls, expected);
}

// What a command would change: the open files and their texts, the trash,
// the tune clipboard, the messages shown.
QStringList commandEffects(const f_main &window, int messages)
{
    // Everything is turned into strings so that one == comparison covers the prompt count, the
    // tune clipboard, each open file's text and the child count of the _file0_bdyFile node.
    QStringList effects{QString::number(messages), gTuneClipboard};
    for (const OpenTarget::OpenFile &file : window.openFiles())
        effects.append(*window.library().GetStringFile(file.key));
    effects.append(QString::number(window.library().store().node(QStringLiteral("_file0_bdyFile"))->childCount()));
    return effects;
}

// With every handler of the dispatcher replaced by a counter, each menu
// item, toolbar button and button menu counts once and changes nothing:
// no command is wired a second way beside the dispatcher.
TEST_F(BehaviourTest, EveryCommandReachesItsHandlerOnlyThroughTheDispatcher)
{
    show();
    // Opening a file and clicking its first tune gives the commands something to act on, so a
    // command wired past the dispatcher would change what commandEffects reports.
    const QString fileKey = open(QStringLiteral("set.abc"));
    window->SimulerNodeClick(window->firstTuneKey(fileKey));
    QList<QAction *> commands;
    // These four are listed by hand because toolbarCall gives no call for the print and topdf
    // buttons.
    QStringList handlers{"mnu_printTune_Click", "mnu_ExportTuneViaGS_Click", "mnu_printFile_Click",
                         "mnu_ExportFileViaGS_Click"};
    for (QAction *item : window->menuBar()->findChildren<QAction *>()) {
        // Only leaf items named mnu_ count; submenu holders and separators run no command.
        if (item->objectName().startsWith(u"mnu_") && !item->menu() && !item->isSeparator()) {
            commands.append(item);
            handlers.append(menuItemCall(item->objectName()).handler);
        }
    }
    for (QAction *button : window->tb_main->actions()) {
        commands.append(button);
        if (const std::optional<MenuCall> call = toolbarCall(button->objectName().section(u':', 1)))
            handlers.append(call->handler);
        // A button without a menu adds no entries.
        for (QAction *entry : button->menu() ? button->menu()->actions() : QList<QAction *>()) {
            commands.append(entry);
            handlers.append(buttonMenuCall(entry->objectName().section(u':', -1))->handler);
        }
    }
    int calls = 0;
    for (const QString &handler : handlers)
        window->commands().setHandler(handler, [&calls](int) { ++calls; });
    // Keeps the loop below from passing without checking anything, should the menu search find
    // nothing.
    ASSERT_GT(commands.size(), 100);

    const QStringList before = commandEffects(*window, int(prompter->shown.size()));
    for (QAction *command : commands) {
        SCOPED_TRACE(command->objectName().toStdString());
        calls = 0;
        command->setEnabled(true);
        // Each command must reach exactly one handler, leave the effects as they were, and leave
        // no modal dialog open.
        command->trigger();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(commandEffects(*window, int(prompter->shown.size())), before);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(BehaviourTest, PrintTakesTheTuneElseTheFileAndMenuItemsReachTheirHandlers)
{
    show();
    QList<MenuCall> calls;
    // Only these handlers are swapped for recorders.
    const QStringList handlers{"mnu_openFile_Click", "mnu_save_Click", "mnu_doNew_Click", "mnu_closeAll_Click",
                               "mnu_printTune_Click", "mnu_printFile_Click", "mnu_ExportFileViaGS_Click",
                               "mnu_PlayFile_Click", "mnu_Options_Click"};
    for (const QString &name : handlers)
        window->commands().setHandler(name, [&calls, name](int index) { calls.append({name, index}); });
    const auto clickButton = [&](const char *key) {
        QAction *button = window->mainButton(QLatin1String(key));
        button->setEnabled(true);
        QTest::mouseClick(window->tb_main->widgetForAction(button), Qt::LeftButton);
    };

    clickButton("open");
    clickButton("save");
    clickButton("newabc");
    clickButton("closeallabc");
    // Print takes the tune while mnu_Morceau is enabled and the file when only mnu_printFile is;
    // with neither enabled, the third click adds nothing to calls.
    command(*window, "mnu_Morceau")->setEnabled(true);
    clickButton("print");
    command(*window, "mnu_Morceau")->setEnabled(false);
    command(*window, "mnu_printFile")->setEnabled(true);
    clickButton("print");
    command(*window, "mnu_printFile")->setEnabled(false);
    clickButton("print");
    // Button-menu entries and menu items are triggered directly; mnu_PlayFile(1) passes its
    // bracketed number as the index.
    command(*window, "tb_main:topdf:topdffile")->trigger();
    command(*window, "tb_main:playfile:quickscan")->trigger();
    command(*window, "mnu_Options")->trigger();
    command(*window, "mnu_PlayFile(1)")->trigger();
    EXPECT_EQ(calls, (QList<MenuCall>{{"mnu_openFile_Click", -1},
                                      {"mnu_save_Click", 0},
                                      {"mnu_doNew_Click", 2},
                                      {"mnu_closeAll_Click", -1},
                                      {"mnu_printTune_Click", -1},
                                      {"mnu_printFile_Click", -1},
                                      {"mnu_ExportFileViaGS_Click", 0},
                                      {"mnu_PlayFile_Click", 2},
                                      {"mnu_Options_Click", -1},
                                      {"mnu_PlayFile_Click", 1}}));
}

TEST_F(BehaviourTest, ToolbarSaveReachesTheRealSave)
{
    show();
    const QString key = open(QStringLiteral("set.abc"));
    window->SimulerNodeClick(key);
    // Marks the file modified and clicks save with the real handler left in place; the image going
    // back to fileabc shows that the save ran.
    window->SetFlagModifFile(key);
    QTest::mouseClick(window->tb_main->widgetForAction(window->mainButton("save")), Qt::LeftButton);
    EXPECT_EQ(image(key), QStringLiteral("fileabc"));
    EXPECT_FALSE(window->mainButton("save")->isEnabled());
}

TEST_F(BehaviourTest, TabsShowTheirPaneAndSearchWaitsForTheEdit)
{
    show();
    // Finds a tab by the key stored as its tab data, so the test depends on neither tab order nor
    // captions; -1 when no tab has that key.
    const auto tab = [&](const QString &key) {
        for (int i = 0; i < window->ongl_G->count(); ++i) {
            if (window->ongl_G->tabBar()->tabData(i).toString() == key)
                return i;
        }
        return -1;
    };
    const QString key = open(QStringLiteral("set.abc"));
    window->SimulerNodeClick(key + "_tune1");

    // Showing search selects the tree's root, abc, and clears the current tune.
    window->ongl_G->setCurrentIndex(tab("search"));
    EXPECT_TRUE(window->pic_search->isEnabled());
    EXPECT_EQ(window->tr_ABC->selectedKey(), "abc") << "the root is selected first";
    EXPECT_TRUE(gKTuneCur.isEmpty());
    window->ongl_G->setCurrentIndex(tab("ref"));
    EXPECT_TRUE(window->pic_Ref->isEnabled());
    EXPECT_TRUE(window->txt_Ref->hasFocus());

    // An unlocked editor counts as editing: search is refused with a message, the files tab comes
    // back, and its pane is shown but disabled.
    window->txt_ABC->setLocked(false);
    window->ongl_G->setCurrentIndex(tab("search"));
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, GetLangString("Msg", "<closeEdBeforeSearch>"));
    EXPECT_EQ(window->ongl_G->currentIndex(), tab("files"));
    EXPECT_TRUE(window->pic_explor->isVisible());
    EXPECT_FALSE(window->pic_explor->isEnabled()) << "the tree waits for the edit to end";
}

TEST_F(BehaviourTest, HelpButtonsAndTheHelpMenuOpenTheirTopics)
{
    QList<QUrl> opened;
    // Captures each URL instead of opening it, and always reports success.
    setUrlOpener([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    show();
    // Each pane holds a help button that opens its own topic; pic_Mus opens the contents page.
    const struct
    {
        QWidget *pane;
        QString topic;
    } panes[] = {
        {window->pic_drone, "panes.html#drone"},   {window->pic_search, "panes.html#search"},
        {window->pic_Player, "panes.html#player"}, {window->pic_clavier, "panes.html#editor"},
        {window->pic_Ref, "panes.html#reference"}, {window->pic_Mus, "index.html"},
    };
    for (const auto &pane : panes) {
        SCOPED_TRACE(pane.topic.toStdString());
        // The button is picked as the one inside the pane, so the test does not depend on the
        // order of bt_hlp.
        const auto button = std::find_if(window->bt_hlp.cbegin(), window->bt_hlp.cend(),
                                         [&](QToolButton *b) { return pane.pane->isAncestorOf(b); });
        ASSERT_NE(button, window->bt_hlp.cend());
        opened.clear();
        (*button)->click();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened[0].toString().endsWith("/help/English/" + pane.topic));
    }

    // Emitting aboutToShow by hand runs what sets the menu's enabled states, as opening the menu
    // would.
    emit window->mnu_hlp->aboutToShow();
    EXPECT_FALSE(command(*window, "mnu_hlp_item(5)")->isEnabled()) << "language files are plain text";
    EXPECT_FALSE(command(*window, "mnu_hlp_item(7)")->isEnabled()) << "no contact address set";
    EXPECT_TRUE(command(*window, "mnu_hlp_item(9)")->isEnabled());
    opened.clear();
    command(*window, "mnu_hlp_item(2)")->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toString().endsWith("/help/English/index.html"));
    // Clears the opener, whose lambda refers to a list local to this test.
    setUrlOpener({});
}

TEST_F(BehaviourTest, NormalExitWritesWhatTheNextStartReadsAndTheTuneListComesBack)
{
    show();
    const QString first = open(QStringLiteral("reels.abc"));
    const QString second = open(QStringLiteral("jigs.abc"));
    window->mnu_Recents[0]->setText(QString());
    // Listed out of file order and mixing both files, so the restore has to match entries by file
    // and tune, not by position.
    const QList<QString> listed{second + "_tune3", first + "_tune1", second + "_tune2"};
    for (const QString &key : listed)
        appendTuneListItem(*window->lst_set, key, window->library().store().node(key)->text);
    // The test expects tmp.ver in the cache to be deleted on exit while tmp_mine.txt must survive.
    writeBytes(userPath("user/cache/tmp.ver"), "x");
    writeBytes(userPath("tmp_mine.txt"), "the user's");

    // Closing writes the open files in opening order, the last opened first among recents, the
    // window state, the version and the three-tune list.
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(get("OpenFiles", "nbFiles"), "2");
    EXPECT_EQ(get("OpenFiles", "OF1"), m_tunes.filePath("reels.abc"));
    EXPECT_EQ(get("OpenFiles", "OF2"), m_tunes.filePath("jigs.abc"));
    EXPECT_EQ(get("Recents", "R0"), m_tunes.filePath("jigs.abc")) << "the last opened comes first";
    EXPECT_EQ(get("Window", "WindowState"), "0");
    EXPECT_NE(get("Window", "Width"), "");
    EXPECT_NE(get("Window", "PanelX"), "");
    EXPECT_EQ(get("General", "Version"), FIDDLECREST_VERSION);
    EXPECT_EQ(decodeSavedTunes(get("TempList", "contents")).size(), 3);
    EXPECT_FALSE(QFileInfo::exists(userPath("user/cache/tmp.ver")));
    EXPECT_TRUE(QFileInfo::exists(userPath("tmp_mine.txt")));

    // A second start: the window is destroyed and a new one is built from what the first one
    // wrote.
    window.reset();
    show();
    // The files open in reverse order here; the restored list must still name the same tunes in
    // the same order, under the keys this start gave them.
    const QString jigs = window->FichierOuvrir(m_tunes.filePath("jigs.abc"), false, true, false);
    const QString reels = window->FichierOuvrir(m_tunes.filePath("reels.abc"), false, true, false);
    RestoreTuneList(window->library(), *window->lst_set);
    EXPECT_EQ(tuneListKeys(*window->lst_set), QStringList({jigs + "_tune3", reels + "_tune1", jigs + "_tune2"}))
        << "the same tunes, though the files opened in another order";
    EXPECT_EQ(window->lst_set->topLevelItem(0)->text(0), window->library().store().node(jigs + "_tune3")->text);
}

TEST_F(BehaviourTest, CancelAtTheSecondModifiedFileKeepsTheWindowWithTheFirstSaved)
{
    show();
    const QString first = open(QStringLiteral("reels.abc"));
    const QString second = open(QStringLiteral("jigs.abc"));
    window->SetFlagModifFile(first);
    window->SetFlagModifFile(second);
    // Yes to the first save question and Cancel to the second: the first file is saved, the second
    // stays modified, and nbFiles is never written.
    prompter->answers = {Prompter::Answer::Yes, Prompter::Answer::Cancel};

    EXPECT_FALSE(closeWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(prompter->shown.size(), 2);
    EXPECT_EQ(image(first), QStringLiteral("fileabc"));
    EXPECT_EQ(image(second), QStringLiteral("fileabcm"));
    EXPECT_EQ(get("OpenFiles", "nbFiles"), "<absent>") << "nothing is written before the questions end";
}

TEST_F(BehaviourTest, QuittingAsksAModifiedTablatureMakerAndItsCancelKeepsTheProgram)
{
    show();
    // mnu_toExtras(3) opens the maker as a top-level widget, found by scanning every top-level
    // widget; the last one found is kept.
    command(*window, QStringLiteral("mnu_toExtras(3)"))->trigger();
    f_mktabs *opened = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<f_mktabs *>(top))
            opened = found;
    }
    ASSERT_TRUE(opened);
    // The maker has no owner window: the test closes it.
    const std::unique_ptr<f_mktabs> maker(opened);
    // A new tablature with a typed name makes the maker modified.
    maker->bt_newTabs_Click();
    maker->txt_instrName->selectAll();
    QTest::keyClicks(maker->txt_instrName, QStringLiteral("Low D"));
    ASSERT_TRUE(maker->isModified());
    const QString typed = maker->txt_instrName->text();

    // Cancel to the maker's question stops the quit: both windows stay, the typed name stays, and
    // no settings are written.
    prompter->answers = {Prompter::Answer::Cancel};
    EXPECT_FALSE(closeWindow());
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, GetLangString("TabMker", "<isModif>"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(maker->isVisible());
    EXPECT_TRUE(maker->isModified());
    EXPECT_EQ(maker->txt_instrName->text(), typed);
    EXPECT_EQ(get("OpenFiles", "nbFiles"), "<absent>");

    // Ok lets the quit go on; with no files open, nbFiles is written as 0.
    prompter->answers = {Prompter::Answer::Ok};
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(get("OpenFiles", "nbFiles"), "0");
}

TEST_F(BehaviourTest, AFailedSaveOrADeclinedEditStopsTheShutDown)
{
    show();
    const QString key = open(QStringLiteral("reels.abc"));
    window->SetFlagModifFile(key);
    // The file's folder turns into a regular file: no one can write there.
    QDir(m_tunes.path()).removeRecursively();
    writeBytes(m_tunes.path(), "not a folder");
    // Yes asks for the save, which fails: the window stays, the file keeps fileabcm, and at least
    // one further prompt reports the failure.
    prompter->answers = {Prompter::Answer::Yes};
    EXPECT_FALSE(closeWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(image(key), QStringLiteral("fileabcm"));
    EXPECT_GE(prompter->shown.size(), 2) << "the failed write is told";
    // Removes the blocking file so nothing is left in the temporary folder's place.
    QFile::remove(m_tunes.path());

    // The file is flagged and then given back its fileabc image, so only one prompt, the edit
    // question, is expected.
    window->SetFlagModifFile(key);
    window->library().store().setImage(window->library().store().node(key), QStringLiteral("fileabc"));
    window->txt_ABC->setLocked(false);
    prompter->shown.clear();
    // No to the edit question stops the shutdown.
    prompter->answers = {Prompter::Answer::No};
    EXPECT_FALSE(closeWindow()) << "a file header or tune is being edited";
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith(GetLangString("Msg", "<editCur>")));
}

TEST_F(BehaviourTest, ReappliedLanguageKeepsTheChosenInstrumentsAndTablature)
{
    show();
    // After LoadLang, the instruments must keep their index with translated names, and the
    // tablature must keep its index and every entry after the first.
    window->lst_GMplayer->setCurrentIndex(40);
    for (int voice = 0; voice < 3; ++voice)
        window->lst_GMdrone[voice]->setCurrentIndex(voice + 10);
    window->lst_Tabs->setCurrentIndex(window->lst_Tabs->count() - 1);
    const int tablature = window->lst_Tabs->currentIndex();
    const QStringList tablatures = comboTexts(window->lst_Tabs).mid(1);
    // Both search lists are set away from 0 here, and LoadLang is expected to put each back to 0.
    window->lst_domaineFind->setCurrentIndex(1);
    window->lst_resFind->setCurrentIndex(2);

    gLangue = QStringLiteral("Francais");
    window->LoadLang(gLangue);
    EXPECT_EQ(window->lst_GMplayer->currentIndex(), 40);
    EXPECT_EQ(window->lst_GMplayer->currentText(), QStringLiteral("Violon"));
    for (int voice = 0; voice < 3; ++voice)
        EXPECT_EQ(window->lst_GMdrone[voice]->currentIndex(), voice + 10);
    EXPECT_EQ(window->lst_Tabs->currentIndex(), tablature);
    // Item 0 of the tablature list takes the new language's no-tabs text.
    EXPECT_EQ(window->lst_Tabs->itemText(0), GetLangString("MainForm", "<noTabs>"));
    EXPECT_EQ(comboTexts(window->lst_Tabs).mid(1), tablatures);
    EXPECT_EQ(window->lst_domaineFind->currentIndex(), 0);
    EXPECT_EQ(window->lst_domaineFind->currentText(), GetLangString("MainForm", "<domainAll>"));
    EXPECT_EQ(window->lst_resFind->currentIndex(), 0);
    EXPECT_TRUE(window->lst_Mdl->itemText(0).contains(GetLangString("MainForm", "<templates>")));
}
