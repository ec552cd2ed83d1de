#include "tablature/tablaturemaker.h"

#include "app/windowontop.h"
#include "platform/numbers.h"
#include "tablature/f_mktabs.h"

#include <QApplication>
#include <QPointer>

namespace {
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
    static QPointer<f_mktabs> maker;
    if (!maker) {
        maker = new f_mktabs;
        if (QWidget *main = mainWindow()) {
            maker->setWindowIcon(main->windowIcon());
            maker->move(main->pos() + QPoint(twipsToPixels(800), twipsToPixels(1200)));
        }
    }
    showInFront(maker);
}
