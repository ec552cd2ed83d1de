/*
 * Tests the score pane's view against real Qt widgets from ScorePaneWidgets: arrow keys and clicks
 * that scroll the page, the clipping of the picture to the area inside the scroll bars, the page
 * spinner's requests and the pause box's colour. Each test gets the widgets built first and a
 * ScoreView made over their controls. Tests that depend on visible regions or focus show the pane
 * and wait for it before acting.
 */
#include "score/scoreview.h"

#include "scorepanewidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Larger than the pane in both directions, as a page is.
const QImage kPage = [] {
    QImage page(1200, 1600, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
}();

class ScoreViewTest : public ::testing::Test
{
protected:
    void showPane()
    {
        // Visible regions and keyboard focus only mean something once the pane is shown and
        // exposed, so tests that check them call this first.
        m_widgets.pic_Mus.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_widgets.pic_Mus));
    }

    // The part of the picture that can be seen, in the pane's coordinates.
    QRect seenPicture() const
    {
        // visibleRegion is in the label's own coordinates and leaves out what the parent or
        // overlapping later siblings such as the bars hide; mapping its corner to the pane puts it
        // in the same frame as pictureArea.
        const QRect seen = m_widgets.img_Mus->visibleRegion().boundingRect();
        return QRect(m_widgets.img_Mus->mapTo(&m_widgets.pic_Mus, seen.topLeft()), seen.size());
    }

    // Where the picture may show: above the horizontal bar, left of the vertical one.
    QRect pictureArea() const
    {
        // At the default 400x300 pane the vertical bar sits at x 380 and the horizontal one at y
        // 280, so this area is 380 wide and 280 high.
        return QRect(0, 0, m_widgets.scr_musV->x(), m_widgets.scr_musH->y());
    }

    // Members are built in declaration order, so the widgets exist before m_view is given pointers
    // to them.
    ScorePaneWidgets m_widgets;
    ScoreView m_view{m_widgets.controls()};
};

} // namespace

TEST_F(ScoreViewTest, ArrowKeysMoveThePageWithinTheScrollRange)
{
    showPane();
    m_view.showPage(kPage, 1);
    QScrollBar *vertical = m_widgets.scr_musV;
    QScrollBar *horizontal = m_widgets.scr_musH;

    EXPECT_TRUE(m_view.pic_Mus_KeyDown(Qt::Key_Down));
    // One press moves the bar by 150 and the picture up by 10 pixels.
    EXPECT_EQ(vertical->value(), 150) << "150 twips";
    EXPECT_EQ(m_widgets.img_Mus->y(), -10);
    // Far more presses than the page needs, to check the value stops at the bar's ends rather than
    // passing them.
    for (int press = 0; press < 200; ++press)
        m_view.pic_Mus_KeyDown(Qt::Key_Down);
    EXPECT_EQ(vertical->value(), vertical->maximum());
    for (int press = 0; press < 200; ++press)
        m_view.pic_Mus_KeyDown(Qt::Key_Up);
    EXPECT_EQ(vertical->value(), vertical->minimum());

    m_view.pic_Mus_KeyDown(Qt::Key_Right);
    EXPECT_EQ(horizontal->value(), 150);
    m_view.pic_Mus_KeyDown(Qt::Key_Left);
    EXPECT_EQ(horizontal->value(), 0);
    // A key the pane does not handle makes the method return false.
    EXPECT_FALSE(m_view.pic_Mus_KeyDown(Qt::Key_A));
}

TEST_F(ScoreViewTest, ClickingThePageGivesTheArrowKeysToThePane)
{
    // The editor holds focus before the click, so the test can tell whether the click moved focus
    // to the pane.
    QLineEdit editor(&m_widgets.pic_Mus);
    showPane();
    QApplication::setActiveWindow(&m_widgets.pic_Mus);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_widgets.pic_Mus));
    m_view.showPage(kPage, 1);
    editor.setFocus();

    QTest::mouseClick(m_widgets.img_Mus, Qt::LeftButton, {}, QPoint(50, 50));
    // The key goes to whatever has focus after the click, not straight to the pane, so it scrolls
    // only if the click took focus away from the editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);

    EXPECT_EQ(m_widgets.scr_musV->value(), 150);
    EXPECT_EQ(editor.text(), "");
}

// Zoomed in or not, scrolled anywhere, with the bars where the window puts
// them in its normal and its full-screen layout: nothing of the picture
// shows through or beyond the bars.
TEST_F(ScoreViewTest, PictureShowsOnlyInsideTheScrollBars)
{
    showPane();
    // Scroll values of 1000000 land on the bars' far ends, since a scroll bar clamps any value set
    // beyond its range.
    const struct
    {
        const char *why;
        QSize pane;
        QImage picture;
        int scrollH; // twips
        int scrollV;
    } cases[] = {
        {"page at the top", {400, 300}, kPage, 0, 0},
        {"scrolled to the far corner", {400, 300}, kPage, 1000000, 1000000},
        {"small picture", {400, 300}, QImage(100, 100, QImage::Format_RGB32), 0, 0},
        {"pane made larger", {700, 650}, kPage, 3000, 3000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        m_widgets.resize(c.pane);
        m_view.showPicture(c.picture);
        m_widgets.scr_musH->setValue(c.scrollH);
        m_widgets.scr_musV->setValue(c.scrollV);

        const QRect seen = seenPicture();
        // The emptiness check keeps a case from passing when no part of the picture shows at all.
        EXPECT_FALSE(seen.isEmpty());
        EXPECT_TRUE(pictureArea().contains(seen))
            << "seen " << seen.x() << "," << seen.y() << " " << seen.width() << "x" << seen.height();
    }
}

TEST_F(ScoreViewTest, SpinnerStopsAtTheLastPageOnceTheCountIsKnown)
{
    // The spy records each page number the view asks for; it is cleared before every case.
    QSignalSpy asked(&m_view, &ScoreView::pageRequested);
    const struct
    {
        const char *why;
        int pages; // 0: not known
        int shown;
        int step;
        QList<int> asked;
    } cases[] = {
        {"one page: no page 2", 1, 1, +1, {}},
        {"last of three", 3, 3, +1, {}},
        {"middle of three", 3, 2, +1, {3}},
        {"back from the last", 3, 3, -1, {2}},
        {"count not known", 0, 1, +1, {2}},
        {"never before page 1", 0, 1, -1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        asked.clear();
        // A count of 0 leaves the upper end open, so stepping up from page 1 still asks for page
        // 2.
        m_view.showPageCount(c.pages);
        m_view.showPage(kPage, c.shown);

        m_widgets.upd_page->stepBy(c.step);

        QList<int> pages;
        for (const QList<QVariant> &signal : std::as_const(asked))
            pages.append(signal.at(0).toInt());
        EXPECT_EQ(pages, c.asked);
        // The page box shows the asked page if there was one, otherwise the shown page: the middle
        // of three shows 3, the last of three stays 3.
        EXPECT_EQ(m_widgets.txt_page->text(), QString::number(c.asked.isEmpty() ? c.shown : c.asked.last()));
    }
}

TEST(ScorePauseBox, CaptionIsRedWhileTicked)
{
    QCheckBox pause("||");
    for (const bool ticked : {true, false}) {
        pause.setChecked(ticked);
        // Each pass sets one ticked state; running false after true also checks that the red
        // caption goes back to black.
        showPauseState(&pause);
        EXPECT_EQ(pause.palette().color(QPalette::WindowText), ticked ? QColor(Qt::red) : QColor(Qt::black));
    }
}
