/*
 * Groups the command objects of the library tree that live for the whole run. The constructor
 * builds each one from the shared library, views and listener, handing later members references to
 * earlier ones.
 */
#pragma once

#include "library/chosentunes.h"
#include "library/chosentunesdialog.h"
#include "library/treedropcommands.h"
#include "library/tuneclipboard.h"
#include "library/tunetrash.h"
#include "mainwindow/librarytreehandlers.h"

class FileOpener;
class FileSaver;
class Library;
class LibraryTreeView;
class LibraryTreeWindow;
class QWidget;
class TuneChangeListener;
class TuneCommandsView;

// The main window's tune clipboard, trash, chosen-tunes and tree
// commands, made once for the run over its saver and opener.
struct TreeCommands
{
    // Members are built in declaration order, so the clipboard and trash exist before drops gets
    // them and chosenDialog exists before chosen. Reordering the fields would hand over members
    // not yet constructed.
    TreeCommands(Library &library, LibraryTreeView *tree, FileSaver &saver, FileOpener &opener,
                 LibraryTreeWindow &window, TuneCommandsView &view, TuneChangeListener &changes,
                 QWidget *dialogParent)
        : clipboard(library, view, changes), trash(library, saver, view, changes),
          drops(library, clipboard, trash, view, changes),
          chosenDialog(dialogParent), chosen(library, chosenDialog, opener),
          handlers(tree, library, window, drops, opener)
    {
    }

    TuneClipboard clipboard;
    TuneTrash trash;
    TreeDropCommands drops;
    ChosenTunesDialog chosenDialog;
    ChosenTunes chosen;
    LibraryTreeHandlers handlers;
};
