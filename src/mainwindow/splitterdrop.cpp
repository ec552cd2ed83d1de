/*
 * Returns a copy of the splitters with the field of the dragged control replaced. For lab_dragHG
 * the top is relative to pic_explor: a drop at y 3000 with explorTop 1200 stores 1800.
 */
#include "mainwindow/splitterdrop.h"

Splitters splittersAfterDrop(const Splitters &splitters, QStringView dragged, const QPoint &dropInWindow,
                             int explorTop)
{
    Splitters moved = splitters;
    if (dragged == u"lab_dragV")
        moved.dragVLeft = dropInWindow.x();
    else if (dragged == u"lab_dragHD")
        moved.dragHDTop = dropInWindow.y();
    else if (dragged == u"lab_dragHG")
        moved.dragHGTop = dropInWindow.y() - explorTop;
    return moved;
}
