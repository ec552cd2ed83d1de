/*
 * Widget tests of SplitterHandle in a shown 800×600 window. They cover the sizing cursor for each
 * orientation, the `dropped` signal carrying the release point in global coordinates, the handle
 * keeping its own geometry, right-button presses being ignored, and a QRubberBand line that
 * follows the pointer during a drag and hides on release.
 */
#include "mainwindow/splitterhandle.h"

#include <QRubberBand>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Window
{
    Window()
    {
        window.resize(800, 600);
        // The handles reach far past the window on every side. A press at local (2, 1380) is at
        // window y −1080 + 1380 = 300, which is inside the window.
        vertical->setGeometry(300, -1080, 5, 3240);
        horizontal->setGeometry(-1920, 250, 5760, 5);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QPoint dropInWindow(const QSignalSpy &spy) const
    {
        // The signal's first argument is a global point. Mapping it into the window keeps the
        // expectation independent of where the window opened on screen.
        return window.mapFromGlobal(spy.at(0).at(0).toPoint());
    }

    QWidget window;
    SplitterHandle *vertical = new SplitterHandle(Qt::Vertical, &window);
    SplitterHandle *horizontal = new SplitterHandle(Qt::Horizontal, &window);
};

TEST(SplitterHandle, ShowsTheSizingPointerOfItsDirection)
{
    Window w;
    EXPECT_EQ(w.vertical->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(w.horizontal->cursor().shape(), Qt::SizeVerCursor);
}

TEST(SplitterHandle, ReportsWhereItWasLetGoAndStaysPut)
{
    Window w;
    QSignalSpy vertical(w.vertical, &SplitterHandle::dropped);
    QTest::mousePress(w.vertical, Qt::LeftButton, {}, QPoint(2, 1380));
    QTest::mouseRelease(w.vertical, Qt::LeftButton, {}, QPoint(-150, 1400));
    ASSERT_EQ(vertical.count(), 1);
    // A release at local (−150, 1400) lies at window x 300 − 150 = 150 and y −1080 + 1400 = 320.
    EXPECT_EQ(w.dropInWindow(vertical), QPoint(150, 320));
    // The handle only reports the drop. Its geometry is the one set in the constructor.
    EXPECT_EQ(w.vertical->geometry(), QRect(300, -1080, 5, 3240));

    QSignalSpy horizontal(w.horizontal, &SplitterHandle::dropped);
    QTest::mousePress(w.horizontal, Qt::LeftButton, {}, QPoint(2300, 2));
    QTest::mouseRelease(w.horizontal, Qt::LeftButton, {}, QPoint(2300, 202));
    ASSERT_EQ(horizontal.count(), 1);
    // A release at local (2300, 202) lies at window x −1920 + 2300 = 380 and y 250 + 202 = 452.
    EXPECT_EQ(w.dropInWindow(horizontal), QPoint(380, 452));
}

TEST(SplitterHandle, OnlyTheLeftButtonDrags)
{
    Window w;
    QSignalSpy dropped(w.vertical, &SplitterHandle::dropped);
    QTest::mousePress(w.vertical, Qt::RightButton, {}, QPoint(2, 1380));
    QTest::mouseRelease(w.vertical, Qt::RightButton, {}, QPoint(-150, 1380));
    EXPECT_EQ(dropped.count(), 0);
}

TEST(SplitterHandle, ALineFollowsThePointerUntilTheRelease)
{
    Window w;
    QTest::mousePress(w.vertical, Qt::LeftButton, {}, QPoint(2, 1380));
    QTest::mouseMove(w.vertical, QPoint(-100, 1380));
    QRubberBand *line = w.window.findChild<QRubberBand *>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    // The pointer at local x −100 puts the line at window x 200. It has the handle's width of 5
    // and spans the window's full height of 600.
    EXPECT_EQ(line->geometry(), QRect(200, 0, 5, 600));

    QTest::mouseRelease(w.vertical, Qt::LeftButton, {}, QPoint(-100, 1380));
    EXPECT_FALSE(line->isVisible());
}

} // namespace
