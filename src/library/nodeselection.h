#pragma once

#include "core/result.h"
#include "library/nodekind.h"
#include "library/tunetrash.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class Library;

// Text put into the editor in a colour of its own.
struct ColouredText
{
    QString text;
    QColor colour;
};

// What the trash panel shows for a tune of the trash.
struct TrashPanelContent
{
    QString tuneKey;          // the panel's tag: the restore and delete commands read it
    QString tuneCaption;
    QString sourcePath;       // the file the tune was deleted from
    bool sourceExists = false;
    QString deletedAt;
    QList<RestoreTarget> restoreTargets;  // the open files after the trash, in tree order
};

// Everything that showing a node changes, decided from the key and the
// library alone; the main window applies it.
struct NodeSelection
{
    NodeKind kind = NodeKind::None;
    QString tuneKey;                     // becomes gKTuneCur
    QString fileKey;                     // becomes gKFileCur
    // The editor's new text; nothing leaves the editor as it is.
    std::optional<QString> editorText;
    bool colourAsAbc = false;            // ColorerABC over the whole text
    bool markSearchMatches = false;      // then the active search filter's matches
    QList<ColouredText> fileInformation; // inserted in turn into the emptied editor
    // Start and length (CR LF counted) of the clicked line in the editor text.
    std::optional<std::pair<int, int>> selectedLine;
    bool refreshScore = false;
    bool resetScorePage = false;         // page 1, scrolled to the top
    std::optional<TrashPanelContent> trashPanel;
    QString title;                       // lab_ttr
    QString filePath;                    // status-bar panel "kfich"
    bool currentFileModified = false;    // for the Save commands
    bool trashHoldsTunes = false;
};

// What showing node key makes current and shows. Fails, changing nothing
// anywhere, when no node has the key or its text cannot be rebuilt.
Result<NodeSelection> decideNodeSelection(const Library &library, const QString &key);

// The file information view: the file's alias, path, size and date in
// blue, then its ".BAK" copy's in grey. Lines whose value cannot be had
// (a file gone, or never saved) are left out.
QList<ColouredText> fileInformation(const Library &library, const QString &fileKey);
