/*
 * Tests the keyboard shortcuts from the key table through to the window's handlers, together with
 * the full-screen zoom switch and the reading of a handed-off path. shortcutFor maps a key phase,
 * key and modifiers to an action, plus a flag saying whether the key is swallowed.
 * ShortcutDispatcher installs this table on a window and calls a ShortcutHandlers object. The
 * handlers here only record their calls, except that F10 also runs FullScreenZoom, which keeps the
 * normal and the full-screen view in the settings file.
 */
#include "app/general.h"
#include "app/inifile.h"
#include "mainwindow/fullscreenzoom.h"
#include "mainwindow/handoffpath.h"
#include "mainwindow/shortcutdispatcher.h"
#include "testpaths.h"
#include "eventwait.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
// One row of the key table: why carries the reason shown when the row fails, and swallowed tells
// whether the key is kept from the focused widget.
struct KeyCase
{
    const char *why;
    KeyPhase phase;
    int key;
    Qt::KeyboardModifiers modifiers;
    ShortcutAction action;
    bool swallowed;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// Most rows pair a shortcut with a near miss that must map to None, such as an extra modifier or
// no modifier at all, so plain typing and arrow keys keep their usual meaning. F10, Ctrl+W and the
// Alt+arrow keys act on release; the other shortcuts act on press.
const KeyCase kKeyCases[] = {
    {"F5 edits or validates", KeyPhase::Press, Qt::Key_F5, kNone, ShortcutAction::EditOrValidate, false},
    {"F5 with any modifiers", KeyPhase::Press, Qt::Key_F5, kCtrl | kShift, ShortcutAction::EditOrValidate, false},
    {"Esc cancels the edit", KeyPhase::Press, Qt::Key_Escape, kNone, ShortcutAction::CancelEdit, false},
    {"Ctrl+R draws and is swallowed", KeyPhase::Press, Qt::Key_R, kCtrl, ShortcutAction::ShowScoreNow, true},
    {"Ctrl+Shift+R is not Ctrl+R", KeyPhase::Press, Qt::Key_R, kCtrl | kShift, ShortcutAction::None, false},
    {"R alone is typing", KeyPhase::Press, Qt::Key_R, kNone, ShortcutAction::None, false},
    {"Alt+F11 receives the hand-off", KeyPhase::Press, Qt::Key_F11, kAlt, ShortcutAction::ReceiveHandOff, false},
    {"Ctrl+Alt+F11 does not", KeyPhase::Press, Qt::Key_F11, kCtrl | kAlt, ShortcutAction::None, false},
    {"F10 on release", KeyPhase::Release, Qt::Key_F10, kNone, ShortcutAction::ToggleFullScreen, false},
    {"F10 with any modifiers", KeyPhase::Release, Qt::Key_F10, kShift, ShortcutAction::ToggleFullScreen, false},
    {"F10 pressed does nothing yet", KeyPhase::Press, Qt::Key_F10, kNone, ShortcutAction::None, false},
    {"Ctrl+W on release", KeyPhase::Release, Qt::Key_W, kCtrl, ShortcutAction::ToggleEditorMax, false},
    {"Alt+Right raises the tempo", KeyPhase::Release, Qt::Key_Right, kAlt, ShortcutAction::TempoUp, false},
    {"Alt+Left lowers the tempo", KeyPhase::Release, Qt::Key_Left, kAlt, ShortcutAction::TempoDown, false},
    {"Alt+Up raises the volume", KeyPhase::Release, Qt::Key_Up, kAlt, ShortcutAction::VolumeUp, false},
    {"Alt+Down lowers the volume", KeyPhase::Release, Qt::Key_Down, kAlt, ShortcutAction::VolumeDown, false},
    {"plain Right stays in the editor", KeyPhase::Release, Qt::Key_Right, kNone, ShortcutAction::None, false},
    {"plain Down stays in the tree", KeyPhase::Release, Qt::Key_Down, kNone, ShortcutAction::None, false},
    {"Shift+Left selects text", KeyPhase::Release, Qt::Key_Left, kShift, ShortcutAction::None, false},
};

// The window's side of the shortcuts, recorded; F10 switches the score
// between its normal and full-screen views through FullScreenZoom.
struct RecordingHandlers : ShortcutHandlers
{
    // Zoom is held between 10 and 300 and the score's scroll position between 0 and 5000; the
    // clamping test relies on these two ranges.
    explicit RecordingHandlers(IniFile &settings) : zoom(settings, {10, 300}, {0, 5000}) {}

    void editOrValidate() override { calls << "edit"; }
    void cancelEdit() override { calls << "cancel"; }
    void showScoreNow() override { calls << "score"; }
    void receiveHandOff() override { calls << "handoff"; }
    void toggleFullScreen() override
    {
        calls << "fullscreen";
        // Entering or leaving depends on the recorded state, and both are given the current view,
        // so the view being left can be stored.
        const std::optional<FullScreenZoom::View> next = fullScreen ? zoom.leave(view) : zoom.enter(view);
        fullScreen = !fullScreen;
        // An empty result leaves the view alone, although the state still flips, so the next F10
        // leaves full screen.
        if (next)
            view = *next;
    }
    void toggleEditorMax() override { calls << "editmax"; }
    void stepTempo(int delta) override { calls << QStringLiteral("tempo%1").arg(delta); }
    void stepVolume(int delta) override { calls << QStringLiteral("volume%1").arg(delta); }

    QStringList calls;
    FullScreenZoom zoom;
    FullScreenZoom::View view{110, 40};
    bool fullScreen = false;
};

class ShortcutTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    IniFile settings{folder.filePath("fidcrest.ini")};
    RecordingHandlers handlers{settings};
};
} // namespace

TEST(ShortcutTable, KeysAndTheirActions)
{
    for (const KeyCase &c : kKeyCases) {
        SCOPED_TRACE(c.why);
        const Shortcut shortcut = shortcutFor(c.phase, c.key, c.modifiers);
        EXPECT_EQ(shortcut.action, c.action);
        EXPECT_EQ(shortcut.swallowed, c.swallowed);
    }
}

TEST(ShortcutTable, EditorMaxTooltipNamesItsKey)
{
    const QKeySequence named(QString::fromLatin1(kEditorMaxKeyText));
    EXPECT_EQ(named, QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_EQ(shortcutFor(KeyPhase::Release, Qt::Key_W, kCtrl).action, ShortcutAction::ToggleEditorMax);
}

// Each shortcut is typed once into a focused editor, and each handler must be called exactly once,
// in typing order. Release-phase keys fire because a key click sends both press and release. The
// Alt+arrow keys pass signed steps, +2 for tempo and -2 for volume, for example.
TEST_F(ShortcutTest, KeysTypedInTheWindowReachTheirHandlersOnce)
{
    QWidget window;
    auto *editor = new QPlainTextEdit(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(editor);
    ShortcutDispatcher dispatcher(&window, handlers);
    window.show();
    QApplication::setActiveWindow(&window);
    editor->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY_WITH_TIMEOUT(editor->hasFocus(), kEventWaitMs);

    QTest::keyClick(editor, Qt::Key_F5);
    QTest::keyClick(editor, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_F11, Qt::AltModifier);
    QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(handlers.calls, QStringList({"edit", "score", "handoff", "editmax", "tempo2", "volume-2", "cancel"}));
    // Ctrl+R is the only swallowed key, so no "r" may reach the editor's text.
    EXPECT_FALSE(editor->toPlainText().contains(u'r')) << "Ctrl+R never reaches the editor";
}

TEST_F(ShortcutTest, PlainArrowsKeepTheirMeaningInTheEditor)
{
    QWidget window;
    auto *editor = new QPlainTextEdit(QStringLiteral("abc\ndef"), &window);
    auto *tempo = new QSpinBox(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(editor);
    window.layout()->addWidget(tempo);
    ShortcutDispatcher dispatcher(&window, handlers);
    window.show();
    QApplication::setActiveWindow(&window);
    editor->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY_WITH_TIMEOUT(editor->hasFocus(), kEventWaitMs);

    // From position 0, Right and Right reach 2, Left goes back to 1, and Down moves to column 1 of
    // the second line. That is 4 + 1 = 5, since "abc\n" takes four characters.
    editor->moveCursor(QTextCursor::Start);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_TRUE(handlers.calls.isEmpty());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->textCursor().position(), 5) << "Right, Right, Left, then Down to the second line";
}

TEST_F(ShortcutTest, F10TwiceKeepsEachViewsZoomWithSaveZoomOn)
{
    handlers.view = {110, 40};
    // With SaveZoom left at its default, entering stores the normal view under Zoom and
    // ScrollHScore and returns the full-screen view.
    handlers.toggleFullScreen();   // no full-screen values stored yet
    EXPECT_EQ(handlers.view, (FullScreenZoom::View{130, 40}));
    EXPECT_EQ(settings.getValue("Editeur", "Zoom"), "110");
    EXPECT_EQ(settings.getValue("Editeur", "ScrollHScore"), "40");
    // Leaving stores the full-screen view under ZoomMax and ScrollHScoreMax and returns the normal
    // view stored on entry; the next entry then gives back {150, 700}.
    handlers.view = {150, 700};
    handlers.toggleFullScreen();
    EXPECT_EQ(handlers.view, (FullScreenZoom::View{110, 40}));
    EXPECT_EQ(settings.getValue("Editeur", "ZoomMax"), "150");
    EXPECT_EQ(settings.getValue("Editeur", "ScrollHScoreMax"), "700");
    handlers.toggleFullScreen();
    EXPECT_EQ(handlers.view, (FullScreenZoom::View{150, 700}));
}

TEST_F(ShortcutTest, F10TwiceLeavesTheViewAloneWithSaveZoomOffButStoresIt)
{
    // With SaveZoom "0" the view is never changed, so the stored ZoomMax of 200 is not applied on
    // entry. Both views are still written to the settings.
    settings.writeValue("Editeur", "SaveZoom", "0");
    settings.writeValue("Editeur", "ZoomMax", "200");
    // A dispatcher with no window is driven through dispatch directly, with no key events
    // involved.
    ShortcutDispatcher dispatcher(nullptr, handlers);
    dispatcher.dispatch(KeyPhase::Release, Qt::Key_F10, Qt::NoModifier);
    EXPECT_EQ(handlers.view, (FullScreenZoom::View{110, 40}));
    handlers.view = {120, 90};
    dispatcher.dispatch(KeyPhase::Release, Qt::Key_F10, Qt::NoModifier);
    EXPECT_EQ(handlers.view, (FullScreenZoom::View{120, 90}));
    EXPECT_EQ(settings.getValue("Editeur", "Zoom"), "110");
    EXPECT_EQ(settings.getValue("Editeur", "ScrollHScore"), "40");
    EXPECT_EQ(settings.getValue("Editeur", "ZoomMax"), "120");
    EXPECT_EQ(settings.getValue("Editeur", "ScrollHScoreMax"), "90");
}

TEST_F(ShortcutTest, StoredViewsOutsideTheControlsRangeAreClamped)
{
    // On entry the stored full-screen zoom of 5000 is clamped to 300 and its scroll of -3 to 0.
    settings.writeValue("Editeur", "ZoomMax", "5000");
    settings.writeValue("Editeur", "ScrollHScoreMax", "-3");
    settings.writeValue("Editeur", "Zoom", "large");
    settings.writeValue("Editeur", "ScrollHScore", "99999");
    FullScreenZoom zoom(settings, {10, 300}, {0, 5000});
    EXPECT_EQ(zoom.enter({110, 40}), (FullScreenZoom::View{300, 0}));
    settings.writeValue("Editeur", "Zoom", "large");
    settings.writeValue("Editeur", "ScrollHScore", "99999");
    // On leaving, the zoom "large" is not a number and gives 110, while a scroll of 99999 is
    // clamped to 5000.
    EXPECT_EQ(zoom.leave({300, 0}), (FullScreenZoom::View{110, 5000})) << "no number: the default zoom";
}

TEST(HandOff, OnlyAnExistingFileIsTaken)
{
    QTemporaryDir folder;
    const QString tune = folder.filePath("set.abc");
    writeBytes(tune, "X:1\n");
    // Surrounding spaces and the CR LF are trimmed before the path is checked; empty text, words
    // that name no path and a folder all give nullopt.
    EXPECT_EQ(handOffPath("  " + tune + " \r\n"), tune);
    EXPECT_EQ(handOffPath(""), std::nullopt);
    EXPECT_EQ(handOffPath("some copied words"), std::nullopt);
    EXPECT_EQ(handOffPath(folder.path()), std::nullopt) << "a folder is no file";
}
