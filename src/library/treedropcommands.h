#pragma once

#include "library/treedragdrop.h"

#include <QStringList>

class FileOpener;
class Library;
class TuneChangeListener;
class TuneClipboard;
class TuneCommandsView;
class TuneTrash;

// Carries out what the tree's drops decide: a tune moved, sent to the
// trash or added as a part of another tune, and files dropped from the
// desktop opened.
class TreeDropCommands
{
public:
    TreeDropCommands(Library &library, TuneClipboard &clipboard, TuneTrash &trash, TuneCommandsView &view,
                     TuneChangeListener &changes);

    void carryOut(const TreeDragDrop::Drop &drop);
    // Opens each file in turn and selects the last one when it opened.
    void openDroppedFiles(const QStringList &paths, FileOpener &opener);

private:
    void moveTune(const QString &source, const QString &target);
    void addAsPart(const QString &source, const QString &targetTune);

    Library &m_library;
    TuneClipboard &m_clipboard;
    TuneTrash &m_trash;
    TuneCommandsView &m_view;
    TuneChangeListener &m_changes;
};
