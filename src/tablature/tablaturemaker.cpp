/*
 * Creates, places and raises the single tablature maker window kept in the caller's QPointer, and
 * lets it veto quitting while it holds changes.
 */
#include "tablature/tablaturemaker.h"

#include "app/windowontop.h"
#include "platform/numbers.h"
#include "tablature/f_mktabs.h"

void showTablatureMaker(QPointer<f_mktabs> &maker, const QWidget &mainWindow)
{
    // A null QPointer, as after the window is destroyed, makes a new one.
    if (!maker) {
        maker = new f_mktabs;
        maker->setWindowIcon(mainWindow.windowIcon());
        maker->move(mainWindow.pos() + QPoint(twipsToPixels(800), twipsToPixels(1200)));
    }
    showInFront(maker);
}

bool mayDropTablatureMakerWork(f_mktabs *maker)
{
    if (!maker || !maker->isVisible() || !maker->isModified())
        return true;
    showInFront(maker);
    return maker->confirmDiscard();
}
