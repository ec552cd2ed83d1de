/*
 * Tests the layout pass on its own, with no widgets involved. layOut turns a PaneLayoutInput
 * (client size, splitter positions, bar heights and pane minimums) into each control's placement,
 * clamped splitters and the pattern scroll ranges. Tables pin the splitter clamps and the base
 * window's placements. Sweeps over window sizes and splitter positions check that sizes stay
 * non-negative and that panes tile their columns. Further tests cover how a narrowing window
 * shares width between columns, what minimumInner must hold, and how a placement converts to
 * pixels.
 */
#include "mainwindow/panelayout.h"

#include "layoutfixture.h"

#include <gtest/gtest.h>

namespace {

// Turns a placement into a rectangle, taking 0 for any field the pass leaves unset.
QRect rect(const ControlPlacement &p)
{
    return QRect(p.left.value_or(0), p.top.value_or(0), p.width.value_or(0), p.height.value_or(0));
}

// One clamp case: why names it in SCOPED_TRACE, stored is the input, and expected the result.
struct ClampCase
{
    const char *why;
    QSize inner;
    Splitters stored;
    Splitters expected;
};

// Splitters are, in order, the vertical one, the right-column one (dragHDTop) and the left-column
// one. At width 12000 the vertical one is held to 200..11800, so 50 becomes 200 and 12000 becomes
// 11800. At width 300 the bounds cross: 100 goes up to 200, and 250 goes to 300 - 200 = 100.
const ClampCase kClampCases[] = {
    {"inside every bound", {12000, 9000}, {4000, 4500, 5000}, {4000, 4500, 5000}},
    {"vertical near the left edge", {12000, 9000}, {50, 4500, 5000}, {200, 4500, 5000}},
    {"vertical at the left bound stays", {12000, 9000}, {200, 4500, 5000}, {200, 4500, 5000}},
    {"vertical at the right edge", {12000, 9000}, {12000, 4500, 5000}, {11800, 4500, 5000}},
    {"vertical at the right bound stays", {12000, 9000}, {11800, 4500, 5000}, {11800, 4500, 5000}},
    {"narrow window: left of 200 goes to 200", {300, 9000}, {100, 4500, 5000}, {200, 4500, 5000}},
    {"narrow window: from 200 on goes to width - 200", {300, 9000}, {250, 4500, 5000}, {100, 4500, 5000}},
    {"right splitter above the editor toolbar's bottom", {12000, 9000}, {4000, 1000, 5000}, {4000, 2325, 5000}},
    {"right splitter exactly at that bottom stays", {12000, 9000}, {4000, 2275, 5000}, {4000, 2275, 5000}},
    {"right splitter within 200 of the status bar", {12000, 9000}, {4000, 8500, 5000}, {4000, 8380, 5000}},
    {"right splitter 200 above the status bar stays", {12000, 9000}, {4000, 8455, 5000}, {4000, 8455, 5000}},
    {"short window: the status bar bound wins", {12000, 2000}, {4000, 1000, 5000}, {4000, 1380, 340}},
    {"left splitter near the top of its page", {12000, 9000}, {4000, 4500, 100}, {4000, 4500, 290}},
    {"left splitter below the tune list's room", {12000, 9000}, {4000, 4500, 8000}, {4000, 4500, 7340}},
    {"left splitter at that room stays", {12000, 9000}, {4000, 4500, 7340}, {4000, 4500, 7340}},
    {"page shorter than 645: 290 wins", {12000, 1800}, {4000, 4500, 5000}, {4000, 1180, 290}},
    {"restored far outside the window", {12000, 9000}, {50000, 50000, 50000}, {11800, 8380, 7340}},
    {"restored negative", {12000, 9000}, {-500, -500, -500}, {200, 2325, 290}},
    // The left splitter is held to this pass's page, so a window made
    // smaller in one step shows its tune list at once.
    {"page of this pass, not the last one", {12000, 5000}, {4000, 3000, 5000}, {4000, 3000, 3340}},
};

// The base status bar is 345 high (9000 - 8655), so the right splitter's top bound is 9000 - 345 -
// 275 = 8380. A 2000 high window gives 1380, which beats the 2325 lower bound.
TEST(PaneLayout, KeepsEachSplitterInsideItsBounds)
{
    for (const ClampCase &c : kClampCases) {
        SCOPED_TRACE(c.why);
        PaneLayoutInput in = baseInput();
        in.inner = c.inner;
        in.splitters = c.stored;
        // Only the splitters are compared here; placements are pinned by the next table.
        EXPECT_EQ(layOut(in).splitters, c.expected);
    }
}

// A control's object name and its expected placement, where {} marks a field the pass leaves
// unset.
struct PlacementCase
{
    const char *control;
    ControlPlacement expected;
};

// The base window, controls in their containers' coordinates.
const PlacementCase kPlacementCases[] = {
    {"pic_Progress", {0, 0, 12000, {}}},
    {"ProgB", {1200, {}, 10700, {}}},
    {"pic_Warning", {0, 0, 12240, 375}},
    {"ongl_G", {80, 490, 3920, 8085}},
    {"pic_explor", {110, 850, 3860, 7695}},
    {"pic_search", {110, 850, 3860, 7695}},
    {"pic_Ref", {110, 850, 3860, 7695}},
    {"tr_ABC", {0, 0, 3860, 5000}},
    {"tb_lstSet", {0, 5075, 3860, 255}},
    {"lst_set", {0, 5330, 3860, 2365}},
    {"pic_pattern", {{}, 1860, 3605, 4755}},
    {"scr_patternV", {3605, {}, 255, 4755}},
    {"scr_patternH", {{}, 6615, 3605, 255}},
    {"lab_infoFind", {{}, 6900, 3860, 795}},
    {"bt_mskClear", {2630, 1890, 915, {}}},
    {"txt_Ref", {{}, 960, 3860, 6450}},
    {"txt_findInRefs", {{}, 7415, {}, 285}},
    {"bt_findInRefs", {{}, 7415, {}, {}}},
    {"pic_Player", {4075, 490, 7845, 1095}},
    {"lab_ttr", {4075, 1585, 7845, 300}},
    {"pic_drone", {4075, 1585, {}, {}}},
    {"pic_Mix", {7075, 1585, {}, {}}},
    {"tb_edit", {4075, 1885, 7845, 390}},
    {"bt_editMax", {7515, 30, 245, 230}},
    {"pic_Lignes", {4075, 2275, 495, 2225}},
    {"txt_ABC", {4570, 2275, 7350, 2225}},
    {"pic_clavier", {4075, {}, 7845, {}}},
    {"tb_editTools", {{}, {}, 7845, {}}},
    {"pic_Mus", {4075, 4575, 7845, 4000}},
    {"lab_MusTools", {0, 0, 28800, 390}},
    {"scr_musH", {{}, 3685, 7530, 255}},
    {"scr_musV", {7530, 390, 255, 3295}},
    {"lst_Tabs", {3000, 390, {}, {}}},
    {"img_fullScrn", {7515, 60, 240, 210}},
    {"lab_dragV", {4000, -16200, 75, 48600}},
    {"lab_dragHD", {-28800, 4500, 86400, 75}},
    {"lab_dragHG", {-28800, 5000, 86400, 75}},
};

TEST(PaneLayout, PlacesEveryPaneAndControl)
{
    // The size check means a newly placed control fails the test until it is added to the table.
    const PaneLayout layout = layOut(baseInput());
    for (const PlacementCase &c : kPlacementCases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(layout.placement(c.control), c.expected);
    }
    EXPECT_EQ(layout.placements.size(), qsizetype(std::size(kPlacementCases)));
    // Each range pairs a scroll maximum with the viewport size: 3605 is pic_pattern's width and
    // 4755 its height.
    EXPECT_EQ(layout.patternScrollH, (ScrollRange{2895, 3605}));
    EXPECT_EQ(layout.patternScrollV, (ScrollRange{5245, 4755}));
}

TEST(PaneLayout, KeyboardPanelSitsBelowTheRightSplitterInEditMode)
{
    PaneLayoutInput in = baseInput();
    in.keyboardVisible = true;
    const PaneLayout shown = layOut(in);
    // With the keyboard shown, pic_clavier takes the splitter's place at 4575, and the score
    // starts 1800 lower with 1800 less height.
    EXPECT_EQ(shown.placement("pic_clavier"), (ControlPlacement{4075, 4575, 7845, {}}));
    EXPECT_EQ(shown.placement("pic_Mus"), (ControlPlacement{4075, 6375, 7845, 2200}));

    in.keyboardHeight = 600;  // keys switched off: the tool strip alone
    const PaneLayout toolsOnly = layOut(in);
    // With 600 of keyboard, the score starts at 4575 + 600 = 5175 and is 3400 high, and its
    // vertical bar is 705 shorter than the pane, as in the base layout.
    EXPECT_EQ(toolsOnly.placement("pic_Mus"), (ControlPlacement{4075, 5175, 7845, 3400}));
    EXPECT_EQ(toolsOnly.placement("scr_musV").height, 3400 - 705);
}

// A main window whose toolbar and status bar lie outside its client area.
TEST(PaneLayout, ClientAreaWithoutToolbarOrStatusBar)
{
    PaneLayoutInput in = baseInput();
    in.mainToolbarHeight = 0;
    in.statusBarHeight = 0;
    const PaneLayout layout = layOut(in);
    // With no bars, the left column starts at 100 instead of 490 and grows by 390 + 345 = 735;
    // pic_Mus grows by the status bar's 345.
    EXPECT_EQ(layout.placement("ongl_G"), (ControlPlacement{80, 100, 3920, 8820}));
    EXPECT_EQ(layout.placement("pic_Player").top, 100);
    EXPECT_EQ(layout.placement("pic_Mus"), (ControlPlacement{4075, 4575, 7845, 4345}));
    in.splitters.dragHDTop = 9000;
    EXPECT_EQ(layOut(in).splitters.dragHDTop, 9000 - 275);
}

TEST(PaneLayout, LeavesAMinimisedWindowAlone)
{
    PaneLayoutInput in = baseInput();
    in.minimized = true;
    // compute gives no value at all for a minimised window.
    EXPECT_FALSE(PaneLayout::compute(in).has_value());
}

TEST(PaneLayout, FrameNarrowerThanItsViewportDoesNotScroll)
{
    PaneLayoutInput in = baseInput();
    // A 2000 by 3000 frame fits inside the 3605 by 4755 viewport, so both maximums are 0 and the
    // page sizes stay.
    in.patternFrame = {2000, 3000};
    const PaneLayout layout = layOut(in);
    EXPECT_EQ(layout.patternScrollH, (ScrollRange{0, 3605}));
    EXPECT_EQ(layout.patternScrollV, (ScrollRange{0, 4755}));
}

// Over small, ordinary and very wide windows and splitters anywhere: no
// control gets a negative size, the columns meet at the vertical splitter and
// the panes of the right column follow each other without gaps or overlaps.
TEST(PaneLayout, PanesTileTheirColumnsForAnyWindowAndSplitters)
{
    // Sizes run from empty to very wide, and fractions of -10% and 150% reach past both ends to
    // hit the clamps.
    const QSize windows[] = {{0, 0}, {150, 150}, {3000, 2500}, {12000, 9000}, {57600, 32400}};
    const int fractions[] = {-10, 0, 25, 50, 75, 100, 150};
    for (const QSize &inner : windows) {
        for (int v : fractions) {
            for (int h : fractions) {
                for (bool keyboard : {false, true}) {
                    PaneLayoutInput in = baseInput();
                    in.inner = inner;
                    in.keyboardVisible = keyboard;
                    // Both horizontal splitters get the same fraction of the height.
                    in.splitters = {inner.width() * v / 100, inner.height() * h / 100, inner.height() * h / 100};
                    SCOPED_TRACE(testing::Message() << inner.width() << "x" << inner.height() << " at " << v
                                                    << "%/" << h << "%" << (keyboard ? " editing" : ""));
                    const PaneLayout layout = layOut(in);
                    for (auto it = layout.placements.cbegin(); it != layout.placements.cend(); ++it) {
                        SCOPED_TRACE(it.key().toStdString());
                        EXPECT_GE(it->width.value_or(0), 0);
                        EXPECT_GE(it->height.value_or(0), 0);
                    }
                    const Splitters &s = layout.splitters;
                    // The left tab box ends at the vertical splitter, or at its 80 margin when the
                    // splitter lies left of it; the right column starts past the splitter's 75
                    // width.
                    EXPECT_EQ(rect(layout.placement("ongl_G")).x() + rect(layout.placement("ongl_G")).width(),
                              std::max(s.dragVLeft, 80));
                    EXPECT_EQ(rect(layout.placement("pic_Player")).x(), s.dragVLeft + 75);
                    if (inner.height() < 4000)
                        continue;  // no room for the right column's fixed rows
                    const QRect editor = rect(layout.placement("txt_ABC"));
                    EXPECT_EQ(rect(layout.placement("tb_edit")).bottom() + 1, editor.top());
                    EXPECT_EQ(editor.bottom() + 1, s.dragHDTop);
                    const QRect score = rect(layout.placement("pic_Mus"));
                    // The score starts below the 75 high splitter, and below the keyboard in edit
                    // mode; when it has height, it ends 80 above the status bar.
                    EXPECT_EQ(score.top(), s.dragHDTop + 75 + (keyboard ? in.keyboardHeight : 0));
                    if (score.height() > 0) {
                        EXPECT_EQ(score.bottom() + 1 + 80 + in.statusBarHeight, inner.height());
                    }
                    const QRect tree = rect(layout.placement("tr_ABC"));
                    // In the left page, 75 separates the tree from the list's toolbar, and the
                    // list ends at the page's bottom.
                    EXPECT_EQ(tree.bottom() + 1 + 75, rect(layout.placement("tb_lstSet")).top());
                    const QRect list = rect(layout.placement("lst_set"));
                    EXPECT_EQ(list.bottom() + 1, rect(layout.placement("pic_explor")).height());
                }
            }
        }
    }
}

// The base window with minimums for its panes.
PaneLayoutInput withMinimums()
{
    // Minimums set over the base input; the tests below read them back from the input rather than
    // repeating the numbers.
    PaneLayoutInput in = baseInput();
    in.leftColumnMinimum = 4000;
    in.rightColumnMinimum = 7000;
    in.editorMinimum = 900;
    in.keyboardFullHeight = 1800;
    in.scorePaneMinimum = 1305;
    return in;
}

int columnWidth(const PaneLayout &layout, const char *pane)
{
    // Gives -1 when the pane has no width, so a check against a minimum fails.
    return layout.placement(QLatin1String(pane)).width.value_or(-1);
}

struct NarrowingCase
{
    // A window width, and where the vertical splitter, stored at 6000, must end up.
    const char *why;
    int innerWidth;
    int expectedSplitter;
};

// Minimums: left column 4000 (from 80), right column 7000 with its margins
// 155, so both fit from an inner width of 11235.
const NarrowingCase kNarrowingCases[] = {
    {"room for both: the splitter stays", 15000, 6000},
    {"the right column at its minimum", 13155, 6000},
    {"narrower: the left column gives way", 12000, 4845},
    {"at the window's minimum both are at theirs", 11235, 4080},
};

TEST(PaneLayout, ANarrowingWindowTakesTheRightColumnToItsMinimumThenTheLeft)
{
    for (const NarrowingCase &c : kNarrowingCases) {
        SCOPED_TRACE(c.why);
        PaneLayoutInput in = withMinimums();
        in.inner.setWidth(c.innerWidth);
        in.splitters.dragVLeft = 6000;
        const PaneLayout layout = layOut(in);
        // At width 12000: 12000 - 7000 - 155 = 4845, which leaves the left column 4765. At width
        // 11235 the splitter sits at 80 + 4000 = 4080.
        EXPECT_EQ(layout.splitters.dragVLeft, c.expectedSplitter);
        EXPECT_GE(columnWidth(layout, "pic_Player"), in.rightColumnMinimum);
        EXPECT_GE(columnWidth(layout, "ongl_G"), in.leftColumnMinimum);
    }
}

TEST(PaneLayout, TheRightSplitterLeavesRoomForTheKeyboardAndTheScorePane)
{
    PaneLayoutInput in = withMinimums();
    in.splitters.dragHDTop = 8000;
    // 8655 is the 9000 window less its status bar. Under the splitter go its 75, the score's 1305
    // minimum and the 80 margin, which gives 7195.
    EXPECT_EQ(layOut(in).splitters.dragHDTop, 8655 - (75 + 1305 + 80));
    in.keyboardVisible = true;
    const PaneLayout editing = layOut(in);
    // In edit mode the keyboard's full 1800 is kept as well, which gives 5395, and the score is
    // held at its minimum.
    EXPECT_EQ(editing.splitters.dragHDTop, 8655 - (75 + 1800 + 1305 + 80));
    EXPECT_EQ(editing.placement("pic_Mus").height, 1305);
}

// At the smallest client area, wherever the splitters are wanted, in edit
// mode with the keys shown, every pane keeps its minimum.
TEST(PaneLayout, TheMinimumClientAreaHoldsEveryPaneAtItsMinimum)
{
    PaneLayoutInput in = withMinimums();
    in.keyboardVisible = true;
    in.keyboardHeight = in.keyboardFullHeight;
    // The minimum area is found from the minimums and bars; the tiny copy shows the current size
    // plays no part.
    in.inner = PaneLayout::minimumInner(in);
    EXPECT_EQ(in.inner.width(), 80 + 4000 + 75 + 7000 + 80);
    PaneLayoutInput tiny = in;
    tiny.inner = {1, 1};
    EXPECT_EQ(PaneLayout::minimumInner(tiny), in.inner) << "the window's size plays no part";
    for (int v : {0, 50, 100}) {
        for (int h : {0, 50, 100}) {
            SCOPED_TRACE(testing::Message() << v << "%/" << h << "%");
            // Splitters at either end and in the middle of the minimum area.
            in.splitters = {in.inner.width() * v / 100, in.inner.height() * h / 100, in.inner.height() * h / 100};
            const PaneLayout layout = layOut(in);
            EXPECT_EQ(columnWidth(layout, "ongl_G"), in.leftColumnMinimum);
            EXPECT_EQ(columnWidth(layout, "pic_Player"), in.rightColumnMinimum);
            EXPECT_GE(layout.placement("pic_Mus").height.value_or(0), in.scorePaneMinimum);
            EXPECT_GE(layout.placement("lst_set").height.value_or(0), 0);
        }
    }
    // Even with the right splitter pushed to the bottom, the editor keeps its minimum.
    in.splitters.dragHDTop = in.inner.height();
    EXPECT_GE(layOut(in).placement("txt_ABC").height.value_or(0), in.editorMinimum);
}

TEST(ControlPlacement, ConvertsToPixelsAndKeepsWhatThePassLeaves)
{
    // The expected pixels match dividing by 15 and rounding: 4075 gives 271.7 and so 272, and 4000
    // gives 266.7 and so 267. The unset top stays unset.
    const ControlPlacement twips{4075, {}, 7845, 4000};
    const ControlPlacement pixels = twips.inPixels();
    EXPECT_EQ(pixels, (ControlPlacement{272, {}, 523, 267}));
    // appliedTo keeps the rectangle's own y of 2 where the placement leaves top unset.
    EXPECT_EQ(pixels.appliedTo(QRect(1, 2, 3, 4)), QRect(272, 2, 523, 267));
}

} // namespace
