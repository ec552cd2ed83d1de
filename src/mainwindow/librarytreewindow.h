#pragma once

#include <QPoint>
#include <QString>

// What the tree's mouse and keyboard handlers need of the main window;
// f_main implements it.
class LibraryTreeWindow
{
public:
    virtual ~LibraryTreeWindow() = default;

    // The selection controller: shows node key, sets gKTuneCur and gKFileCur,
    // and sets gDragReady when it completes.
    virtual void NodeClick(const QString &key) = 0;
    // Selects and reveals node key, then NodeClick.
    virtual void SimulerNodeClick(const QString &key) = 0;
    // The tune menu when it is enabled, else the file menu reduced to the
    // commands on one file when it is enabled, at globalPos.
    virtual void showTreeContextMenu(const QPoint &globalPos) = 0;
    // mnu_saveTunesFltr, after a Ctrl-click.
    virtual void enableSaveTunesFilter() = 0;
    // The double-click actions on the current tune.
    virtual void mnu_playTune_Click() = 0;
    virtual void editCurrentTune() = 0;
    virtual void addCurrentTuneToList() = 0;
};
