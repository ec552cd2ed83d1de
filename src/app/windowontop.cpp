#include "app/windowontop.h"

#include <QWidget>

void SetOnTop(QWidget *window, bool onTop)
{
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    const bool wasVisible = window->isVisible();
    // Changing the window flags hides the window.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible)
        window->show();
}

void showInFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}
