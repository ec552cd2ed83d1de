/*
 * Widens the layout's left margin to the caption's width plus 8 pixels; the top, right and bottom
 * margins are kept.
 */
#include "controls/panelcaption.h"

#include <QLabel>
#include <QLayout>

void keepCaptionClear(QLabel &panel)
{
    QLayout *controls = panel.layout();
    if (!controls)
        return;
    const QMargins margins = controls->contentsMargins();
    const int captionWidth = panel.fontMetrics().horizontalAdvance(panel.text()) + 8;
    controls->setContentsMargins(captionWidth, margins.top(), margins.right(), margins.bottom());
}
