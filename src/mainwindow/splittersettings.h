#pragma once

#include "mainwindow/panelayout.h"

#include <QSize>
#include <QString>

// [Window] PanelX, PanelYD and PanelYG as texts of the settings file.
struct StoredSplitters
{
    QString panelX;   // left of lab_dragV
    QString panelYD;  // top of lab_dragHD
    QString panelYG;  // top of lab_dragHG

    friend bool operator==(const StoredSplitters &, const StoredSplitters &) = default;
};

// The splitter positions from their stored texts, for a window of the given
// inner size in twips. An empty text or one that is not a number gives the
// default: a third of the inner width, half and three quarters of the inner
// height. A number is rounded to whole twips, halves to even, and kept inside
// the window; the layout pass then keeps it out of the panes' way.
Splitters readSplitters(const StoredSplitters &stored, const QSize &inner);

// The texts that shut-down stores: the positions in twips, or empty texts for
// a minimised window.
StoredSplitters storedSplitters(const Splitters &splitters, bool minimized);
