#include "app/windowplacement.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

TEST(WindowPlacement, AFrameIsMovedAndShrunkIntoTheArea)
{
    const QRect area(0, 0, 1600, 1000);
    const struct
    {
        const char *why;
        QRect frame;
        QSize minimum;
        QRect fitted;
    } cases[] = {
        {"inside: stays", {100, 100, 400, 300}, {}, {100, 100, 400, 300}},
        {"lower part below the screen", {100, 800, 400, 300}, {}, {100, 700, 400, 300}},
        {"right part beyond the screen", {1500, 100, 400, 300}, {}, {1200, 100, 400, 300}},
        {"above and left of the screen", {-50, -20, 400, 300}, {}, {0, 0, 400, 300}},
        {"taller than the screen", {100, 200, 400, 1200}, {}, {100, 0, 400, 1000}},
        {"taller, but not below its minimum", {100, 200, 400, 1200}, {400, 1100}, {100, 0, 400, 1100}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(fittedInto(c.frame, area, c.minimum), c.fitted);
    }
}

// The window's frame, title bar and borders, lies wholly on the screen's
// available area, the frame of a window never shown too: the window manager
// adds one as it appears, its corner where the window was placed.
TEST(WindowPlacement, AWindowIsPlacedSoThatItsWholeFrameIsInTheArea)
{
    const QRect screen(0, 0, 1600, 1000);
    const QMargins frame(1, 20, 1, 5);
    const struct
    {
        const char *why;
        QRect area;
        QMargins edges;
        bool frameKnown;
        QRect geometry;
        QRect placed;
    } cases[] = {
        {"Tune tools, never shown, above the keyboard: the frame would end 15 px lower than the screen", screen,
         frame, false, {60, 498, 426, 492}, {61, 503, 426, 492}},
        {"never shown, frame inside: stays", screen, frame, false, {60, 400, 426, 492}, {60, 400, 426, 492}},
        {"shown before, frame inside: stays", screen, frame, true, {60, 503, 426, 492}, {60, 503, 426, 492}},
        {"shown before, lower border off the screen", screen, frame, true, {60, 510, 426, 492},
         {60, 503, 426, 492}},
        {"title bar above the screen", screen, frame, true, {100, 5, 400, 300}, {100, 20, 400, 300}},
        {"left border off the screen", screen, frame, true, {0, 100, 400, 300}, {1, 100, 400, 300}},
        {"taller than the screen with its frame", screen, frame, false, {100, 200, 400, 990}, {101, 20, 400, 975}},
        {"a panel along the top", {0, 30, 1600, 970}, frame, true, {100, 40, 400, 300}, {100, 50, 400, 300}},
        {"second screen, on the right", {1600, 0, 1280, 1024}, frame, false, {2800, 100, 400, 300},
         {2479, 120, 400, 300}},
        {"no window manager: no frame", screen, {}, false, {60, 508, 426, 492}, {60, 508, 426, 492}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(placedOnScreen(c.geometry, c.edges, c.frameKnown, c.area), c.placed);
    }
}

// Placed below the screen's lower edge, as the tools window placed itself
// under the main window's keyboard panel.
TEST(WindowPlacement, AWindowOpensWhollyOnTheMainWindowsScreen)
{
    QWidget mainWindow;
    const QRect screen = mainWindow.screen()->availableGeometry();
    mainWindow.setGeometry(screen.x() + 10, screen.y() + 10, 300, 200);
    WindowsOnScreen keeper(&mainWindow);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));

    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "dialog" : "window");
        QWidget *window = dialog ? new QDialog(&mainWindow) : new QWidget(&mainWindow, Qt::Window);
        window->resize(200, 150);
        window->move(screen.right() - 50, screen.bottom() - 40);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(screen.contains(window->frameGeometry()));
        EXPECT_EQ(window->size(), QSize(200, 150));
        delete window;
    }
}

// A window about to appear for the first time has no frame yet. Placed by
// the program, it is moved by its frame's corner, as it was placed: X11
// puts the frame where such a window asks to be, and a window moved by its
// inside would open lower than the screen by its title bar.
TEST(WindowPlacement, AWindowWithoutAFrameYetIsMovedByTheCornerOfItsFrame)
{
    QWidget mainWindow;
    const QRect screen = mainWindow.screen()->availableGeometry();
    mainWindow.setGeometry(screen.x() + 10, screen.y() + 10, 300, 200);
    WindowsOnScreen keeper(&mainWindow);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    const QRect mainFrame = mainWindow.frameGeometry();
    const QSize frameSize = mainFrame.size() - mainWindow.size();
    ASSERT_FALSE(frameSize.isEmpty()) << "the platform gives windows a frame";

    QWidget window(&mainWindow, Qt::Window);
    window.resize(200, 150);
    window.move(screen.right() - 50, screen.bottom() - 40);
    QShowEvent appearing;
    QCoreApplication::sendEvent(&window, &appearing);
    const QRect frame(window.pos(), window.size() + frameSize);
    EXPECT_EQ(frame.bottomRight(), screen.bottomRight());
}
