#pragma once

#include "mainwindow/panelayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// An 800 x 600 pixel client area on a 1920 x 1080 screen. Derived twips:
// tab strip top 490, player 490-1585, title 1585-1885, editor toolbar
// 1885-2275, status bar top 8655, tab strip 8085 high, pages 7695 high.
inline PaneLayoutInput baseInput()
{
    PaneLayoutInput in;
    in.inner = {12000, 9000};
    in.outerWidth = 12240;
    in.screen = {28800, 16200};
    in.mainToolbarHeight = 390;
    in.statusBarHeight = 345;
    in.editToolbarHeight = 390;
    in.tabClientMargins = {30, 360, 30, 30};
    in.keyboardHeight = 1800;
    in.droneWidth = 3000;
    in.patternFrame = {6500, 10000};
    in.tabsCheckRight = 5000;
    in.tabsListWidth = 2000;
    in.splitters = {4000, 4500, 5000};
    return in;
}

// The pass over a window that is not minimised.
inline PaneLayout layOut(const PaneLayoutInput &in)
{
    const std::optional<PaneLayout> layout = PaneLayout::compute(in);
    EXPECT_TRUE(layout.has_value());
    return layout.value_or(PaneLayout{});
}

