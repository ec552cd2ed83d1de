#pragma once

#include <QList>
#include <QPoint>

class QAction;
class QMenu;

// Shows the file menu at globalPos with only the commands that work on the
// clicked file: the items in hidden are hidden while it shows, then made
// visible again, except recent-file items that hold no file.
void popupReducedFileMenu(QMenu *fileMenu, const QList<QAction *> &hidden, const QList<QAction *> &recents,
                          const QPoint &globalPos);
