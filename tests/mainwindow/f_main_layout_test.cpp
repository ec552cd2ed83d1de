/*
 * Checks how the main window places its panes from three splitter positions stored in twips, and
 * how dragging, resizing, minimising and the keyboard panel move them. `shown` builds the window
 * at 900 × 650, shows it and waits until it is exposed, since geometry is only settled then.
 * `global` turns client points into global ones so that mouse releases can land anywhere in the
 * window. Stored positions are read from the `Window` settings group before the window is built,
 * and the test pins the conversion: 4500 twips land at pixel 300, so 15 twips make a pixel in
 * these tests.
 */
#include "mainwindowfixture.h"

#include "editor/abceditor.h"
#include "library/librarytreeview.h"
#include "mainwindow/splitterhandle.h"
#include "mainwindow/twipsgeometry.h"
#include "eventwait.h"

#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTest>
#include <QTreeWidget>

namespace {

class MainWindowLayoutTest : public MainWindowTest
{
protected:
    f_main &shown()
    {
        // The window is kept in a member so it outlives the reference handed back to the test.
        m_window = build();
        m_window->resize(900, 650);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    // A point of the window's client area, in pixels, as a global point.
    QPoint global(const f_main &window, const QPoint &client) const
    {
        // Client coordinates are measured from the central widget, the same origin that the
        // splitter positions use.
        return window.centralWidget()->mapToGlobal(client);
    }

private:
    std::unique_ptr<f_main> m_window;
};

TEST_F(MainWindowLayoutTest, StoredSplittersPlaceThePanes)
{
    set("Window", "PanelX", "4500");
    set("Window", "PanelYD", "5250");
    set("Window", "PanelYG", "3000");
    f_main &window = shown();

    EXPECT_EQ(window.splitters(), (Splitters{4500, 5250, 3000}));
    // PanelX 4500 puts the vertical splitter at x = 300. The left tabs end just before it, and the
    // player begins 5 pixels later at 305, after the splitter's width.
    EXPECT_EQ(window.lab_dragV->x(), 300);
    EXPECT_EQ(window.ongl_G->geometry().right() + 1, 300);
    EXPECT_EQ(window.pic_Player->x(), 305);
    // PanelYD 5250 twips is 350 pixels, where the editor ends; the score starts at 355, after the
    // 5-pixel horizontal splitter.
    EXPECT_EQ(window.txt_ABC->geometry().bottom() + 1, 350);
    EXPECT_EQ(window.pic_Mus->y(), 355);
    // The library page's contents fill the page the tab strip gives it.
    EXPECT_EQ(window.tr_ABC->height(), 200);
    EXPECT_EQ(window.tr_ABC->width(), window.pic_explor->width());
    EXPECT_EQ(window.lst_set->geometry().bottom() + 1, window.pic_explor->height());
}

TEST_F(MainWindowLayoutTest, RestoredSplittersOutsideTheWindowComeBackInside)
{
    set("Window", "PanelX", "99999");
    set("Window", "PanelYD", "-400");
    set("Window", "PanelYG", "99999");
    f_main &window = shown();

    const QSize client = window.centralWidget()->size();
    // An x far outside the window is pulled back so the vertical splitter sits 200 twips inside
    // the client's right edge. A negative or oversized y still leaves the panes above and below it
    // a positive height.
    EXPECT_EQ(window.lab_dragV->x(), client.width() - twipsToPixels(200));
    EXPECT_GT(window.txt_ABC->height(), 0);
    EXPECT_GT(window.lst_set->height(), 0);
    EXPECT_EQ(window.lst_set->geometry().bottom() + 1, window.pic_explor->height());
}

TEST_F(MainWindowLayoutTest, DraggingASplitterMovesItWhereItIsLetGo)
{
    f_main &window = shown();
    const QPoint grab(2, window.lab_dragV->height() / 2);
    // The press lands 2 pixels into the handle, and the release point is mapped from client
    // coordinates back into the handle, since the mouse events use the handle's own coordinates.
    QTest::mousePress(window.lab_dragV, Qt::LeftButton, {}, grab);
    QTest::mouseRelease(window.lab_dragV, Qt::LeftButton, {},
                        window.lab_dragV->mapFromGlobal(global(window, QPoint(400, 300))));
    // Released at client x = 400, the splitter stores 400 pixels in twips (6000 at 15 twips a
    // pixel) and moves there, with the player 5 pixels to its right.
    EXPECT_EQ(window.splitters().dragVLeft, pixelsToTwips(400));
    EXPECT_EQ(window.lab_dragV->x(), 400);
    EXPECT_EQ(window.pic_Player->x(), 405);

    // The left splitter counts from the top of the library page.
    const int pageTop = window.pic_explor->mapTo(window.centralWidget(), QPoint(0, 0)).y();
    QTest::mousePress(window.lab_dragHG, Qt::LeftButton, {}, QPoint(window.lab_dragHG->width() / 2, 2));
    QTest::mouseRelease(window.lab_dragHG, Qt::LeftButton, {},
                        window.lab_dragHG->mapFromGlobal(global(window, QPoint(100, pageTop + 150))));
    // The release is 150 pixels below the page top, so the stored top is 150 pixels in twips and
    // the tree is 150 pixels high.
    EXPECT_EQ(window.splitters().dragHGTop, pixelsToTwips(150));
    EXPECT_EQ(window.tr_ABC->height(), 150);

    // Let go far below the window: it stops above the status bar.
    QTest::mousePress(window.lab_dragHD, Qt::LeftButton, {}, QPoint(window.lab_dragHD->width() / 2, 2));
    QTest::mouseRelease(window.lab_dragHD, Qt::LeftButton, {},
                        window.lab_dragHD->mapFromGlobal(global(window, QPoint(600, 5000))));
    const int clientHeight = pixelsToTwips(window.centralWidget()->height());
    // A release at y = 5000 is clamped to 275 twips above the client's bottom, so the score below
    // keeps a positive height.
    EXPECT_EQ(window.splitters().dragHDTop, clientHeight - 275);
    EXPECT_GT(window.pic_Mus->height(), 0);
}

TEST_F(MainWindowLayoutTest, KeyboardPanelTakesItsPlaceBetweenEditorAndScore)
{
    f_main &window = shown();
    const int scoreHeight = window.pic_Mus->height();
    window.pic_clavier->show();
    // `ResizeWindow` is called after showing the keyboard panel, so the layout takes the panel
    // into account.
    window.ResizeWindow();

    EXPECT_EQ(window.pic_clavier->y(), window.lab_dragHD->y() + window.lab_dragHD->height());
    EXPECT_EQ(window.pic_Mus->y(), window.pic_clavier->geometry().bottom() + 1);
    // The panel goes directly under the right splitter, and the score moves down by the panel's
    // height and shrinks by the same amount.
    EXPECT_EQ(window.pic_Mus->height(), scoreHeight - window.pic_clavier->height());
}

TEST_F(MainWindowLayoutTest, AResizeKeepsTheEditorsSelectionInView)
{
    f_main &window = shown();
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("|:abc def|line %1:|").arg(i);
    window.txt_ABC->setPlainText(lines.join(u'\n'));
    QTextCursor cursor = window.txt_ABC->textCursor();
    cursor.setPosition(window.txt_ABC->document()->findBlockByNumber(150).position());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    window.txt_ABC->setTextCursor(cursor);
    // Scrolling back to the top puts the selection out of view, so only the resize's own scrolling
    // can bring it back.
    window.txt_ABC->verticalScrollBar()->setValue(0);

    window.resize(900, 500);
    // The resize is applied through events, so the test waits until the central widget is shorter
    // than 500 pixels.
    QTRY_VERIFY_WITH_TIMEOUT(window.centralWidget()->height() < 500, kEventWaitMs);

    EXPECT_EQ(window.txt_ABC->textCursor().selectedText(), QStringLiteral("|:abc def|line 151:|"));
    EXPECT_TRUE(window.txt_ABC->viewport()->rect().contains(window.txt_ABC->cursorRect()));
}

TEST_F(MainWindowLayoutTest, AMinimisedWindowIsLaidOutWhenRestored)
{
    f_main &window = shown();
    const QRect score = window.pic_Mus->geometry();
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    window.pic_clavier->show();
    // While the window is minimised, `ResizeWindow` leaves the score's geometry as it was, even
    // though the keyboard panel is now shown.
    window.ResizeWindow();
    EXPECT_EQ(window.pic_Mus->geometry(), score);

    window.showNormal();
    window.ResizeWindow();
    // After the window is restored, the layout is done again and the score sits under the keyboard
    // panel.
    EXPECT_EQ(window.pic_Mus->y(), window.pic_clavier->geometry().bottom() + 1);
}

} // namespace
