/*
 * Opens the tree's right-click menu. The tune menu is used when enabled; otherwise the file menu
 * is shown with its file-independent items hidden for the duration of exec and restored
 * afterwards.
 */
#include "mainwindow/treecontextmenu.h"

#include <QAction>
#include <QMenu>

namespace {

bool isRecentFile(const QAction *item)
{
    return item->objectName().startsWith(QLatin1String("mnu_Recents("));
}

bool concernsNoFile(const QAction *item)
{
    // These object names, together with every recent-file item, make up what the reduced menu
    // hides.
    static const QStringList names{"mnu_openFile", "mnu_openUrl", "mnu_openDir", "mnu_openGrp",
                                   "mnu_SaveAll",  "mnu_Quitter"};
    return names.contains(item->objectName()) || isRecentFile(item);
}

} // namespace

void popupTreeContextMenu(QMenu *tuneMenu, QMenu *fileMenu, const QPoint &globalPos)
{
    if (tuneMenu->menuAction()->isEnabled())
        tuneMenu->exec(globalPos);
    else if (fileMenu->menuAction()->isEnabled())
        popupReducedFileMenu(fileMenu, globalPos);
}

void popupReducedFileMenu(QMenu *fileMenu, const QPoint &globalPos)
{
    QList<QAction *> hidden;
    for (QAction *item : fileMenu->actions()) {
        // Only items visible now are hidden and recorded, so an item that was already hidden stays
        // hidden after the menu closes.
        if (concernsNoFile(item) && item->isVisible()) {
            item->setVisible(false);
            hidden.append(item);
        }
    }
    fileMenu->setSeparatorsCollapsible(true);
    fileMenu->exec(globalPos);
    for (QAction *item : std::as_const(hidden))
        item->setVisible(!isRecentFile(item) || !item->text().isEmpty());
}
