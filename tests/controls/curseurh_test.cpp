/*
 * Tests the horizontal slider CurseurH by driving it with Qt test mouse events and counting its
 * changed and scrolled signals. The Slider fixture builds one with range 0 to 100 at 200 by 20
 * pixels. Each test then calls setValue, clicks the rail, or presses, moves and releases the thumb
 * label lab_curs. It checks the stored value, the thumb's pixel x, its tooltip and the signal
 * counts. The worked numbers use 15 twips a pixel: 100 pixels are 1500 twips, and the thumb's left
 * edge at X1 = 20 twips shows at pixel 1.
 */
#include "controls/curseurh.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// 200 x 20 pixels: X1 = 20 twips, X2 = 2960, thumb 120 wide, travel 2820.
class Slider
{
public:
    Slider()
    {
        // The limits are set before the resize and show, so the thumb is first placed on the
        // 200-pixel rail with range 0 to 100.
        curseur.setMin(0);
        curseur.setMax(100);
        curseur.resize(200, 20);
        curseur.show();
    }

    // A point given in the slider's pixels, as the thumb sees it.
    QPoint onThumb(QPoint inSlider) const { return curseur.lab_curs->mapFrom(&curseur, inSlider); }
    // At value 0 the thumb's left edge is 20 twips in, and the thumb shows at pixel 1. Pressing at
    // x = 3 in the thumb is pixel 4 of the slider, which is 60 twips. The grab is therefore 40
    // twips right of the thumb's left edge, the offset the drag tests subtract.
    void pressThumb() { QTest::mousePress(curseur.lab_curs, Qt::LeftButton, {}, QPoint(3, 5)); }
    // Move events go to the thumb, so the target is mapped from the thumb's current position,
    // which changes after every followed move.
    void dragThumbTo(QPoint inSlider) { QTest::mouseMove(curseur.lab_curs, onThumb(inSlider)); }
    // The release is also mapped through the thumb's current place, so a drop at the same slider
    // point lands where the last move left the thumb.
    void releaseThumbAt(QPoint inSlider)
    {
        QTest::mouseRelease(curseur.lab_curs, Qt::LeftButton, {}, onThumb(inSlider));
    }

    CurseurH curseur;
    // These members are built after curseur and before the constructor body, so signals raised by
    // the setup are counted too; the tests expect none.
    QSignalSpy changes{&curseur, &CurseurH::changed};
    QSignalSpy scrolls{&curseur, &CurseurH::scrolled};
};

struct WriteCase
{
    const char *why;
    qint16 written;
    qint16 stored;
    int thumbX;   // pixels
};

// The thumb x comes from X1 + value / 100 × 2820 twips, divided by 15. For 50: (20 + 1410) / 15 =
// 95.3, giving 95. For the clamped 100: 2840 / 15 = 189.3, giving 189. For 0: 20 / 15 gives 1.
const WriteCase kWriteCases[] = {
    {"inside the range", 50, 50, 95},
    {"above Max stores Max", 500, 100, 189},
    {"below Min stores Min", -3, 0, 1},
};

} // namespace

TEST(CurseurH, WritingValueClampsMovesTheThumbAndRaisesNoEvent)
{
    for (const WriteCase &c : kWriteCases) {
        SCOPED_TRACE(c.why);
        Slider slider;
        slider.curseur.setValue(c.written);
        EXPECT_EQ(slider.curseur.value(), c.stored);
        EXPECT_EQ(slider.curseur.lab_curs->x(), c.thumbX);
        EXPECT_EQ(slider.curseur.lab_curs->toolTip(), QString::number(c.stored));
        // Writing the value from code raises neither a changed nor a scrolled signal, even when it
        // clamps.
        EXPECT_EQ(slider.changes.count() + slider.scrolls.count(), 0);
    }
}

TEST(CurseurH, ThumbHasNoTooltipUntilAValueIsSet)
{
    Slider slider;
    EXPECT_TRUE(slider.curseur.lab_curs->toolTip().isEmpty());
}

// A click on the rail away from the thumb puts the thumb's left edge at the click: 100 pixels,
// that is 1500 twips.
TEST(CurseurH, ClickBesideTheThumbPutsItsLeftEdgeThereAndRaisesOneChange)
{
    Slider slider;
    QTest::mouseClick(&slider.curseur, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(slider.curseur.lab_curs->x(), 100);
    EXPECT_EQ(slider.curseur.value(), 52);   // (1500 - 20) * 100 / 2820 = 52.48
    EXPECT_EQ(slider.curseur.lab_curs->toolTip(), QStringLiteral("52"));
    ASSERT_EQ(slider.changes.count(), 1);
    EXPECT_EQ(slider.changes[0][0].toInt(), 52);
    EXPECT_EQ(slider.scrolls.count(), 0);
}

// Each followed move raises scrolled, and only the release raises changed. The drop reports the
// value the last move set.
TEST(CurseurH, DragScrollsAtEachMoveAndTheDropChangesOnce)
{
    Slider slider;
    slider.curseur.setValue(0);
    slider.pressThumb();   // grabbed 40 twips right of the thumb's left edge
    slider.dragThumbTo(QPoint(50, 10));
    EXPECT_EQ(slider.curseur.value(), 24);   // (750 - 40 - 20) * 100 / 2820
    slider.dragThumbTo(QPoint(199, 10));
    // A move that cannot take the thumb any further still counts as a scroll, which is why three
    // are expected.
    slider.dragThumbTo(QPoint(199, 10));   // already at the end: still a Scroll
    EXPECT_EQ(slider.scrolls.count(), 3);
    EXPECT_EQ(slider.curseur.value(), 100);
    EXPECT_EQ(slider.changes.count(), 0);

    slider.releaseThumbAt(QPoint(199, 10));
    ASSERT_EQ(slider.changes.count(), 1);
    EXPECT_EQ(slider.changes[0][0].toInt(), 100);
}

// A double-click on the thumb is taken as a grab, so the thumb stays at 95 and the value at 50
// instead of jumping to the click point.
TEST(CurseurH, DoubleClickOnTheThumbGrabsItInsteadOfJumpingIt)
{
    Slider slider;
    slider.curseur.setValue(50);
    const QPoint onThumb(3, 5);
    QTest::mouseClick(slider.curseur.lab_curs, Qt::LeftButton, {}, onThumb);
    QTest::mouseDClick(slider.curseur.lab_curs, Qt::LeftButton, {}, onThumb);
    QTest::mouseRelease(slider.curseur.lab_curs, Qt::LeftButton, {}, onThumb);
    EXPECT_EQ(slider.curseur.lab_curs->x(), 95);
    EXPECT_EQ(slider.curseur.value(), 50);
    EXPECT_EQ(slider.changes.count(), 2);   // one drop a press
}

// The first move out of the slider's height is still followed: 120 pixels = 1800 twips, minus the
// 40-twip grab and X1, gives 61.7, which rounds to 62. Later moves outside are ignored, and a
// release outside raises no changed signal.
TEST(CurseurH, DragLeavingTheSliderFollowsOnceAndADropOutsideRaisesNoChange)
{
    Slider slider;
    slider.curseur.setValue(0);
    slider.pressThumb();
    slider.dragThumbTo(QPoint(50, 10));
    slider.dragThumbTo(QPoint(120, 40));   // leaves the slider
    slider.dragThumbTo(QPoint(190, 40));   // outside: not followed
    EXPECT_EQ(slider.scrolls.count(), 2);
    EXPECT_EQ(slider.curseur.value(), 62);   // (1800 - 40 - 20) * 100 / 2820

    slider.releaseThumbAt(QPoint(190, 40));
    EXPECT_EQ(slider.changes.count(), 0);
    EXPECT_EQ(slider.curseur.value(), 62);
}

// The lowest qint16, -32768, is stored as -32767 for both limits. Changing the limits moves
// neither the value nor the thumb.
TEST(CurseurH, LimitsStoreMinus32768AsMinus32767AndLeaveThumbAndValue)
{
    Slider slider;
    slider.curseur.setValue(40);
    const int thumbX = slider.curseur.lab_curs->x();
    slider.curseur.setMin(-32768);
    slider.curseur.setMax(-32768);
    EXPECT_EQ(slider.curseur.min(), -32767);
    EXPECT_EQ(slider.curseur.max(), -32767);
    EXPECT_EQ(slider.curseur.value(), 40);
    EXPECT_EQ(slider.curseur.lab_curs->x(), thumbX);
}

// Once Max is 0, neither a new value nor a resize moves the thumb from where value 50 put it.
TEST(CurseurH, MaxZeroNeverPlacesTheThumbFromTheValue)
{
    Slider slider;
    slider.curseur.setValue(50);
    const int thumbX = slider.curseur.lab_curs->x();
    slider.curseur.setMin(-100);
    slider.curseur.setMax(0);
    slider.curseur.setValue(-100);
    slider.curseur.resize(300, 20);
    EXPECT_EQ(slider.curseur.value(), -100);
    EXPECT_EQ(slider.curseur.lab_curs->x(), thumbX);
}

// With Min equal to Max, a written 9 clamps to 5 and the thumb stays at X1. A click leaves the
// value at Min.
TEST(CurseurH, MaxEqualToMinOrNoRailLeftKeepsTheThumbAtTheStart)
{
    Slider slider;
    slider.curseur.setMin(5);
    slider.curseur.setMax(5);
    slider.curseur.setValue(9);
    EXPECT_EQ(slider.curseur.lab_curs->x(), 1);
    QTest::mouseClick(&slider.curseur, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(slider.curseur.value(), 5);

    slider.curseur.setMax(10);
    // At 12 pixels the rail ends at 180 − 40 = 140 twips, which is the 200-pixel offset from the
    // fixture comment. X2 − X1 then equals the 120-twip thumb, so the travel is 0 and the click
    // leaves the thumb at pixel 1.
    slider.curseur.resize(12, 20);   // rail exactly as long as the thumb: no travel
    QTest::mouseClick(&slider.curseur, Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_EQ(slider.curseur.lab_curs->x(), 1);
    EXPECT_EQ(slider.curseur.value(), 5);
}

TEST(CurseurH, DisabledShowsNoThumbAndTakesNoClick)
{
    Slider slider;
    slider.curseur.setEnabled(false);
    EXPECT_FALSE(slider.curseur.lab_curs->isVisible());
    QTest::mouseClick(&slider.curseur, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(slider.changes.count(), 0);

    slider.curseur.setEnabled(true);
    EXPECT_TRUE(slider.curseur.lab_curs->isVisible());
}

// Resizing to 3 pixels must still leave a height of at least 100 twips, that is 7 pixels or more.
TEST(CurseurH, IsNeverLowerThan100Twips)
{
    Slider slider;
    slider.curseur.resize(200, 3);
    EXPECT_GE(slider.curseur.height() * 15, 100);
}

// setCursWidth stores the number but keeps the thumb's 20-pixel width, its x of 95 and the value.
TEST(CurseurH, ThumbWidthChangesNeitherItsPlaceNorTheValue)
{
    Slider slider;
    slider.curseur.setValue(50);
    slider.curseur.setCursWidth(300);
    EXPECT_EQ(slider.curseur.cursWidth(), 300);
    EXPECT_EQ(slider.curseur.lab_curs->x(), 95);
    EXPECT_EQ(slider.curseur.lab_curs->width(), 20);
    EXPECT_EQ(slider.curseur.value(), 50);
}
