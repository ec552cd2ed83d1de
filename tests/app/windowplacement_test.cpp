#include "app/windowplacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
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
