/*
 * Table-driven tests of splittersAfterDrop. Each case drops a named control at a client-area point
 * on the base window's splitters, then runs layOut. The result is compared with the splitters the
 * layout pass leaves. The cases cover drops inside the bounds, drops at or past an edge that the
 * layout pulls back, the left splitter measured from its own page, and drags of controls that are
 * not splitter handles, which change nothing.
 */
#include "mainwindow/splitterdrop.h"

#include "layoutfixture.h"

#include <gtest/gtest.h>

namespace {

// This is passed as the top of the left page. The case dropped at y 3850 on lab_dragHG rests at
// 3850 − 850 = 3000.
constexpr int kExplorTop = 850;  // pic_explor in the base window

struct DropCase
{
    const char *why;
    const char *dragged;
    QPoint drop;  // in the window's client area
    // These are the splitters after layOut, not straight from splittersAfterDrop, so the layout's
    // clamping is part of each expectation. A vertical drop at x 50 comes to 200, and one at 12000
    // comes to 11800.
    Splitters atRest;  // after the layout pass
};

// The base window's splitters stand at {4000, 4500, 5000}.
const DropCase kDropCases[] = {
    {"vertical inside its bounds", "lab_dragV", {6000, 300}, {6000, 4500, 5000}},
    {"vertical 50 from the left edge", "lab_dragV", {50, 4000}, {200, 4500, 5000}},
    {"vertical at the right edge", "lab_dragV", {12000, 4000}, {11800, 4500, 5000}},
    {"vertical let go outside the window", "lab_dragV", {-900, 4000}, {200, 4500, 5000}},
    {"right splitter inside its bounds", "lab_dragHD", {9000, 6000}, {4000, 6000, 5000}},
    {"right splitter above the editor toolbar", "lab_dragHD", {9000, 1000}, {4000, 2325, 5000}},
    {"right splitter at the editor toolbar's bottom", "lab_dragHD", {9000, 2275}, {4000, 2275, 5000}},
    {"right splitter on the status bar", "lab_dragHD", {9000, 8800}, {4000, 8380, 5000}},
    {"left splitter counts from its page", "lab_dragHG", {1000, 3850}, {4000, 4500, 3000}},
    {"left splitter near the top of its page", "lab_dragHG", {1000, 900}, {4000, 4500, 290}},
    {"left splitter below the tune list's room", "lab_dragHG", {1000, 8800}, {4000, 4500, 7340}},
    {"a tune from the library tree moves nothing", "tr_ABC", {6000, 6000}, {4000, 4500, 5000}},
    {"any other control moves nothing", "lst_set", {6000, 6000}, {4000, 4500, 5000}},
};

TEST(SplitterDrop, MovesTheDraggedSplitterToTheDropPoint)
{
    for (const DropCase &c : kDropCases) {
        SCOPED_TRACE(c.why);
        // Every case starts from a fresh baseInput, so no case sees another's splitters.
        PaneLayoutInput in = baseInput();
        in.splitters = splittersAfterDrop(in.splitters, QString::fromLatin1(c.dragged), c.drop, kExplorTop);
        EXPECT_EQ(layOut(in).splitters, c.atRest);
    }
}

TEST(SplitterDrop, ATuneLetGoOverAPaneLeavesTheLayoutAsItWas)
{
    PaneLayoutInput in = baseInput();
    const PaneLayout before = layOut(in);
    in.splitters = splittersAfterDrop(before.splitters, u"tr_ABC", {6000, 6000}, kExplorTop);
    // This compares every pane's placement, not only the splitters, so a drop from the library
    // tree must leave the whole layout unchanged.
    EXPECT_EQ(layOut(in).placements, before.placements);
}

} // namespace
