#include "mainwindow/treecontextmenu.h"

#include <QAction>
#include <QMenu>

void popupReducedFileMenu(QMenu *fileMenu, const QList<QAction *> &hidden, const QList<QAction *> &recents,
                          const QPoint &globalPos)
{
    for (QAction *item : hidden + recents)
        item->setVisible(false);
    fileMenu->exec(globalPos);
    for (QAction *item : hidden)
        item->setVisible(true);
    for (QAction *recent : recents)
        recent->setVisible(!recent->text().isEmpty());
}
