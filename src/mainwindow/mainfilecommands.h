#pragma once

#include "library/filecloser.h"
#include "library/filesavedialog.h"
#include "library/filesaver.h"
#include "library/recentfiles.h"

class Library;
class QWidget;

// The main window's save, close and recent-file commands, made once for
// the run.
struct MainFileCommands
{
    MainFileCommands(Library &library, QWidget *window)
        : saveDialog(window), saver(library, saveDialog, recents), closer(library, saver)
    {
    }

    RecentFiles recents;
    FileSaveDialog saveDialog;
    FileSaver saver;
    FileCloser closer;
};
