#include "tablature/tablaturemaker.h"

#include "app/windowontop.h"
#include "platform/numbers.h"
#include "tablature/f_mktabs.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<f_mktabs> g_maker;

QWidget *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->inherits("f_main"))
            return widget;
    return nullptr;
}
} // namespace

void showTablatureMaker()
{
    if (!g_maker) {
        g_maker = new f_mktabs;
        if (QWidget *main = mainWindow()) {
            g_maker->setWindowIcon(main->windowIcon());
            g_maker->move(main->pos() + QPoint(twipsToPixels(800), twipsToPixels(1200)));
        }
    }
    showInFront(g_maker);
}

bool mayDropTablatureMakerWork()
{
    if (!g_maker || !g_maker->isVisible() || !g_maker->isModified())
        return true;
    showInFront(g_maker);
    return g_maker->confirmDiscard();
}
