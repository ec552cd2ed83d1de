#pragma once

#include <QList>

class FileCloser;
class FileSaver;
class QAction;
class RecentFiles;

// The main window's actions whose state follows the save and recent-file
// commands; a null action is left out. Their clicks reach the commands
// through the window's dispatcher.
struct FileCommandActions
{
    QAction *save = nullptr;            // mnu_save(0)
    QAction *saveAs = nullptr;          // mnu_save(1)
    QAction *toolbarSave = nullptr;     // tb_main "save"
    QList<QAction *> recents;           // mnu_Recents(0) to (3)
};

// Marking a file modified enables Save, Save As and the toolbar's Save; a
// save disables Save and the toolbar's Save; the recent-files entries show
// the recent files.
void followFileCommands(const FileCommandActions &actions, FileSaver &saver, FileCloser &closer,
                        RecentFiles &recents);
