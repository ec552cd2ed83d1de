#include "app/windowontop.h"

#include "modaldriver.h"

#include <QDialog>
#include <QFileDialog>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

TEST(SetOnTop, TogglesTheHintAndKeepsTheWindowAsVisibleAsItWas)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown window" : "hidden window");
        QWidget window;
        if (shown) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        for (const bool onTop : {true, false}) {
            SetOnTop(&window, onTop);
            EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
            EXPECT_EQ(window.isVisible(), shown);
        }
    }
}

namespace {

// The hint as the window system gets it, and as the widget tells it; and
// whether the window belongs to the whole program rather than to its parent
// window. A window manager keeps a window above the one it belongs to only:
// a modal window of the main window would go under a window kept on top at
// the first click on that one, out of sight, the window clicked deaf.
struct OnTop
{
    bool widget = false;
    bool native = false;
    bool program = false;

    bool operator==(const OnTop &) const = default;
};

OnTop onTopOf(const QWidget &window)
{
    const QWindow *native = window.windowHandle();
    return {window.windowFlags().testFlag(Qt::WindowStaysOnTopHint),
            native && native->flags().testFlag(Qt::WindowStaysOnTopHint), native && !native->transientParent()};
}

void PrintTo(const OnTop &onTop, std::ostream *out)
{
    *out << "widget " << onTop.widget << ", native " << onTop.native << ", program's " << onTop.program;
}

// Shows the window as the program does and tells how it stood once shown.
using ShowWindow = std::function<OnTop(QWidget &owner)>;

OnTop execFileDialog(QWidget &owner)
{
    QFileDialog dialog(&owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    OnTop shown;
    ModalDriver modals;
    modals.answer<QFileDialog>([&shown](QFileDialog &opened) {
        shown = onTopOf(opened);
        opened.reject();
    });
    dialog.exec();
    return shown;
}

OnTop showModalDialog(QWidget &owner)
{
    QDialog dialog(&owner);
    dialog.setModal(true);
    dialog.show();
    return onTopOf(dialog);
}

// A window-modal window blocks the window it belongs to alone: it keeps
// belonging to it.
OnTop showWindowModalDialog(QWidget &owner)
{
    QDialog dialog(&owner);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    return onTopOf(dialog);
}

OnTop showNonModalDialog(QWidget &owner)
{
    QDialog dialog(&owner);
    dialog.show();
    return onTopOf(dialog);
}

} // namespace

// With the tools window or the tap-tempo meter open, a window that waits for
// an answer must not open beneath it: the user would not see it, and the
// window above would take no click meanwhile.
TEST(SetOnTop, WindowsThatWaitForAnAnswerShowAboveAWindowKeptOnTop)
{
    const struct
    {
        const char *why;
        ShowWindow show;
        OnTop above;
    } cases[] = {
        {"file dialog", execFileDialog, {true, true, true}},
        {"modal dialog of the program", showModalDialog, {true, true, true}},
        {"dialog modal to the main window alone", showWindowModalDialog, {true, true, false}},
        {"dialog that lets the other windows work", showNonModalDialog, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QWidget mainWindow;
        mainWindow.show();
        EXPECT_EQ(c.show(mainWindow), OnTop{}) << "nothing on top: an ordinary window";
        QWidget tools(&mainWindow, Qt::Window);
        SetOnTop(&tools, true);
        tools.show();
        EXPECT_EQ(c.show(mainWindow), c.above);
        tools.hide();
        EXPECT_EQ(c.show(mainWindow), OnTop{}) << "the window on top closed";
    }
}

// The AutoText box is kept and shown again: it goes back among the normal
// windows once nothing stays on top.
TEST(SetOnTop, AModalWindowShownAgainFollowsTheWindowsOnTopOfThatTime)
{
    QWidget mainWindow;
    mainWindow.show();
    QWidget tools(&mainWindow, Qt::Window);
    SetOnTop(&tools, true);
    QWidget autoText(&mainWindow, Qt::Dialog);
    autoText.setWindowModality(Qt::ApplicationModal);
    for (const bool toolsOpen : {true, false, true}) {
        SCOPED_TRACE(toolsOpen ? "tools open" : "tools closed");
        tools.setVisible(toolsOpen);
        autoText.show();
        EXPECT_EQ(onTopOf(autoText), (OnTop{toolsOpen, toolsOpen, toolsOpen}));
        autoText.hide();
    }
}

// A question of a modal window kept on top (the file dialog's "replace the
// file?") stays that window's: as one of the whole program, a click on the
// window it asks for could bury it.
TEST(SetOnTop, AModalWindowOfAWindowOnTopStaysItsOwn)
{
    QWidget mainWindow;
    mainWindow.show();
    QWidget tools(&mainWindow, Qt::Window);
    SetOnTop(&tools, true);
    tools.show();
    QDialog fileDialog(&mainWindow);
    fileDialog.setModal(true);
    fileDialog.show();
    QDialog question(&fileDialog);
    question.setModal(true);
    question.show();
    EXPECT_EQ(onTopOf(question), (OnTop{true, true, false}));
    EXPECT_EQ(question.windowHandle()->transientParent(), fileDialog.windowHandle());
}
