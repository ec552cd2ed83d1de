#pragma once

#include <QPoint>

class QMenu;

// The right-click menu of the tree: the tune menu when it is enabled, else
// the file menu when it is enabled, reduced to the commands on the clicked
// file; else nothing. Returns when the menu closes.
void popupTreeContextMenu(QMenu *tuneMenu, QMenu *fileMenu, const QPoint &globalPos);

// Shows the file menu without its open, save-all, quit and recent-file
// items (the menu collapses the separators left beside them), then shows
// them again, except recent-file items that hold no file.
void popupReducedFileMenu(QMenu *fileMenu, const QPoint &globalPos);
