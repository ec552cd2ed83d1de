/*
 * Tests popupTreeContextMenu. With the tune menu enabled, the popup offers the tune commands. With
 * it disabled, the file menu is shown with only its per-file items visible, and the other items
 * are visible again once it closes. With both menus disabled, nothing pops up.
 */
#include "mainwindowfixture.h"

#include "mainwindow/treecontextmenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace {

// The names of the menu's visible items while it shows; the menu is closed.
QStringList visibleWhileShown(QMenu *tuneMenu, QMenu *fileMenu)
{
    QStringList shown;
    // The timer is queued before the popup, so it runs while the menu shows. It records the
    // visible items and then closes the menu, which lets the popup call return.
    QTimer::singleShot(0, [&shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction *item : menu->actions()) {
            if (item->isVisible() && !item->isSeparator())
                shown.append(item->objectName());
        }
        menu->close();
    });
    popupTreeContextMenu(tuneMenu, fileMenu, QPoint(10, 10));
    return shown;
}

} // namespace

TEST_F(MainWindowTest, ARightClickShowsTheTuneMenuOrTheFileMenuReducedToOneFile)
{
    std::unique_ptr<f_main> window = build();
    // One recent-file entry is made visible, to check that the popup hides it and that it is shown
    // again after the popup closes.
    window->mnu_Recents[0]->setText("1 /home/u/set.abc");
    window->mnu_Recents[0]->setVisible(true);
    window->mnu_Morceau->menuAction()->setEnabled(true);
    EXPECT_TRUE(visibleWhileShown(window->mnu_Morceau, window->mnu_Fichier).contains("mnu_copyTune"));

    window->mnu_Morceau->menuAction()->setEnabled(false);
    const QStringList shown = visibleWhileShown(window->mnu_Morceau, window->mnu_Fichier);
    EXPECT_EQ(shown, (QStringList{"mnu_save(0)", "mnu_save(1)", "mnu_saveTunesFltr", "mnu_closeFile",
                                  "mnu_closeAll", "mnu_playTunes", "mnu_ExportFile"}));
    for (const char *name : {"mnu_openFile", "mnu_SaveAll", "mnu_Quitter", "mnu_Recents(0)"})
        EXPECT_TRUE(window->findChild<QAction *>(name)->isVisible()) << name;
    EXPECT_FALSE(window->mnu_Recents[1]->isVisible());

    window->mnu_Fichier->menuAction()->setEnabled(false);
    popupTreeContextMenu(window->mnu_Morceau, window->mnu_Fichier, QPoint(10, 10));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}
