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

// The hint as the window system gets it, and as the widget tells it.
struct OnTop
{
    bool widget = false;
    bool native = false;

    bool operator==(const OnTop &) const = default;
};

OnTop onTopOf(const QWidget &window)
{
    return {window.windowFlags().testFlag(Qt::WindowStaysOnTopHint),
            window.windowHandle() && window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint)};
}

void PrintTo(const OnTop &onTop, std::ostream *out)
{
    *out << "widget " << onTop.widget << ", native " << onTop.native;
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
        bool waitsForAnswer;
    } cases[] = {
        {"file dialog", execFileDialog, true},
        {"modal dialog of the program", showModalDialog, true},
        {"dialog that lets the other windows work", showNonModalDialog, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QWidget mainWindow;
        mainWindow.show();
        EXPECT_EQ(c.show(mainWindow), OnTop{}) << "nothing on top: an ordinary window";
        QWidget tools(&mainWindow, Qt::Window);
        SetOnTop(&tools, true);
        tools.show();
        const OnTop above{c.waitsForAnswer, c.waitsForAnswer};
        EXPECT_EQ(c.show(mainWindow), above);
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
        EXPECT_EQ(onTopOf(autoText), (OnTop{toolsOpen, toolsOpen}));
        autoText.hide();
    }
}
