#pragma once

#include "mainwindow/panelayout.h"

#include <QPoint>
#include <QStringView>

// The splitters after a drop of the dragged control at a point of the
// window's client area, in twips: the dragged splitter's left or top edge
// goes to the point, whatever point of it was grabbed (lab_dragHG counts
// from the top of its page pic_explor). Any other dragged control, a tune
// from the library tree for one, moves nothing. The layout pass clamps.
Splitters splittersAfterDrop(const Splitters &splitters, QStringView dragged, const QPoint &dropInWindow,
                             int explorTop);
