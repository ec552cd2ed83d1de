/*
 * Places widgets by twips and reads their geometry back in twips through twipsToPixels and
 * pixelsToTwips.
 */
#pragma once

#include "platform/numbers.h"

#include <QRect>
#include <QWidget>

// The window's controls are placed in twips, as the settings store them.
inline void setGeometryTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
}

inline void setGeometryTwips(QWidget *widget, const QRect &twips)
{
    setGeometryTwips(widget, twips.left(), twips.top(), twips.width(), twips.height());
}

inline QRect geometryTwips(const QWidget *widget)
{
    // geometry() is relative to the parent widget, so the twips returned are too.
    const QRect pixels = widget->geometry();
    return {pixelsToTwips(pixels.left()), pixelsToTwips(pixels.top()), pixelsToTwips(pixels.width()),
            pixelsToTwips(pixels.height())};
}
