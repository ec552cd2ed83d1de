#pragma once

#include <QList>
#include <QString>

#include <functional>

class FileCloser;
class FileSaver;
class QAction;
class RecentFiles;

// The main window's actions of the save, close and recent-file commands;
// a null action is left out. The toolbar's buttons only follow the commands'
// state: their clicks reach the commands through the window's dispatcher.
struct FileCommandActions
{
    QAction *save = nullptr;            // mnu_save(0)
    QAction *saveAs = nullptr;          // mnu_save(1)
    QAction *saveAll = nullptr;         // mnu_SaveAll
    QAction *toolbarSave = nullptr;     // tb_main "save"
    QAction *toolbarSaveAll = nullptr;  // tb_main "saveall"
    QAction *closeFile = nullptr;       // mnu_closeFile
    QAction *closeAll = nullptr;        // mnu_closeAll
    QAction *toolbarClose = nullptr;    // tb_main "closeabc"
    QAction *toolbarCloseAll = nullptr; // tb_main "closeallabc"
    QList<QAction *> recents;           // mnu_Recents(0) to (3)
};

// Opens a recent file again: the main window's FichierOuvrir and what
// follows it (selection, duplicate-number check).
using RecentFileOpener = std::function<void(const QString &path, bool isReadOnly)>;

// Connects the actions to the commands and the commands' state back to the
// actions: marking a file modified enables Save, Save As and the toolbar's
// Save; a save disables Save and the toolbar's Save.
void connectFileCommands(const FileCommandActions &actions, FileSaver &saver, FileCloser &closer,
                         RecentFiles &recents, const RecentFileOpener &openRecent);
