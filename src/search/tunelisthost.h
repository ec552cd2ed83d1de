#pragma once

#include "core/result.h"

#include <QString>

class QMimeData;
class QWidget;

// What the tune list and the sets need of the main window; f_main gives it.
class TuneListHost
{
public:
    virtual ~TuneListHost() = default;

    // Selects and reveals node key in the tree, then shows it as a click would.
    virtual void SimulerNodeClick(const QString &key) = 0;
    virtual void focusTree() = 0;
    // A tune dragged from the library tree, and the end of that drag: the
    // tree forgets its dragged node and drop highlight.
    virtual bool isTreeTuneDrag(const QMimeData *data) const = 0;
    virtual void endTreeDrag() = 0;
    // The double-click actions on the current tune.
    virtual void mnu_playTune_Click() = 0;
    virtual void editCurrentTune() = 0;
    // Presses the player's Play (bt_Midi(1)) or Stop (bt_Midi(2)).
    virtual void pressPlay() = 0;
    virtual void pressStop() = 0;

    // A new tune at the end of file kFile from the built-in new-tune text;
    // the file is marked modified.
    virtual Result<QString> AddNewTune(const QString &kFile) = 0;
    virtual void SetFlagModifFile(const QString &kFile) = 0;
    // The editor's caret after its last character.
    virtual void moveEditorCaretToEnd() = 0;
    // Opens a file into the library as FichierOuvrir does; its key or empty.
    virtual QString FichierOuvrir(const QString &path) = 0;
    // The window that dialogs of the list belong to.
    virtual QWidget *dialogParent() = 0;
};
