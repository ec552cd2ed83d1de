/*
 * Tests ElidedLabel, which shows a text cut with an ellipsis when it does not fit and keeps the
 * whole text. It shows the whole text in a tooltip only while the text is cut. It also asks its
 * layout for a minimum width of 0.
 */
#include "controls/elidedlabel.h"
#include "eventwait.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The text whole in a tooltip, or nothing when none would show.
QString tooltipShown(ElidedLabel &label)
{
    // Any earlier tooltip is hidden and waited out first; otherwise it could be read back as this
    // label's tooltip.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, kEventWaitMs))
        return QStringLiteral("<an earlier tooltip stayed>");
    // A ToolTip help event is sent straight to the label at a point inside it, so no real mouse
    // hover is needed.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), label.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&label, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(ElidedLabel, CutsALongTextAndShowsItWholeInItsTooltip)
{
    ElidedLabel label;
    const QString title = QStringLiteral("The Maids of Mitchelstown, the Boys of Ballisodare and the Wind that Shakes the Barley");
    label.setText(title);
    // A third of the text's width is sure to force a cut.
    label.resize(label.fontMetrics().horizontalAdvance(title) / 3, 20);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));

    EXPECT_TRUE(label.isElided());
    // U+2026 is the horizontal ellipsis character.
    EXPECT_TRUE(label.shownText().endsWith(QChar(0x2026)));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.shownText()), label.contentsRect().width());
    EXPECT_EQ(label.text(), title) << "the text itself stays whole";
    EXPECT_EQ(tooltipShown(label), title);

    // Ten pixels more than the text's width lets it fit, so the cut and the tooltip both go.
    label.resize(label.fontMetrics().horizontalAdvance(title) + 10, 20);
    EXPECT_FALSE(label.isElided());
    EXPECT_EQ(label.shownText(), title);
    EXPECT_EQ(tooltipShown(label), QString()) << "no tooltip for a text shown whole";
}

TEST(ElidedLabel, AsksItsLayoutForNoWidth)
{
    ElidedLabel label;
    label.setText(QStringLiteral("/home/someone/Music/a folder with a long name/tunes.abc"));
    // A minimum width of 0 lets a layout shrink the label below its text, for example for a long
    // path.
    EXPECT_EQ(label.minimumSizeHint().width(), 0);
    EXPECT_GT(label.minimumSizeHint().height(), 0);
}

} // namespace
