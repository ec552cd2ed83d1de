/*
 * Carries out TreeDragDrop's drop decisions on the library: a drop on the trash deletes through
 * TuneTrash, a move cuts the tune into the drag buffer and pastes it at the target, and adding a
 * part asks the user before handing it on. Each change is reported to TuneChangeListener; files
 * dropped from outside go through FileOpener.
 */
#include "library/treedropcommands.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "library/fileopener.h"
#include "library/library.h"
#include "library/tunechangelistener.h"
#include "library/tuneclipboard.h"
#include "library/tunecommandsview.h"
#include "library/tunetrash.h"

#include <QFileInfo>

TreeDropCommands::TreeDropCommands(Library &library, TuneClipboard &clipboard, TuneTrash &trash,
                                   TuneCommandsView &view, TuneChangeListener &changes)
    : m_library(library), m_clipboard(clipboard), m_trash(trash), m_view(view), m_changes(changes)
{
}

void TreeDropCommands::carryOut(const TreeDragDrop::Drop &drop)
{
    switch (drop.action) {
    case TreeDragDrop::Drop::Refused:
        return;
    case TreeDragDrop::Drop::ToTrash:
        m_trash.DelTune(drop.source, false, true);
        // The current file's tunes changed, then listeners hear that tunes were removed.
        m_changes.fileTunesChanged(gKFileCur);
        m_changes.tunesRemoved();
        return;
    case TreeDragDrop::Drop::Move:
        moveTune(drop.source, drop.target);
        return;
    case TreeDragDrop::Drop::AddPart:
        addAsPart(drop.source, drop.targetTune);
        return;
    }
}

// The drag buffer is a clip of its own: a tune on the menu clipboard stays.
// Should the paste fail, the tune goes back to the end of its own file
// rather than being lost.
void TreeDropCommands::moveTune(const QString &source, const QString &target)
{
    const Result<QString> sourceFile = Library::GetKFile(source);
    // Without a resolvable source file or a successful cut, nothing changes.
    if (!sourceFile || !m_clipboard.CouperTune(source, gTuneDragBuffer))
        return;
    QString moved = m_clipboard.CollerTuneSur(target, gTuneDragBuffer);
    if (moved.isEmpty())
        moved = m_clipboard.CollerTuneSur(*sourceFile, gTuneDragBuffer);
    if (moved.isEmpty())
        return;
    m_view.SimulerNodeClick(moved);
    // Both the source file and the current file are flagged, as the move may cross files.
    m_view.SetFlagModifFile(*sourceFile);
    m_view.SetFlagModifFile(gKFileCur);
    m_changes.fileTunesChanged(*sourceFile);
    m_changes.fileTunesChanged(gKFileCur);
    // The old and new keys let listeners follow the moved tune.
    m_changes.tuneMoved(source, moved);
}

void TreeDropCommands::addAsPart(const QString &source, const QString &targetTune)
{
    const QString question = GetLangString(QStringLiteral("Msg"), QStringLiteral("<addPart>"));
    // Only a Yes answer hands the tune on as a part.
    if (Prompter::instance().message(question, Prompter::Buttons::YesNo, Prompter::Icon::Question)
        == Prompter::Answer::Yes)
        m_changes.tuneDroppedAsPart(source, targetTune);
}

void TreeDropCommands::openDroppedFiles(const QStringList &paths, FileOpener &opener)
{
    QString key;
    for (const QString &path : paths) {
        const QFileInfo file(path);
        // An existing file that cannot be written opens read-only; a missing path passes false.
        key = opener.FichierOuvrir(path, false, false, file.exists() && !file.isWritable());
        if (!key.isEmpty())
            m_changes.fileTunesChanged(key);
    }
    // key holds only the last path's result, so a failed last open selects nothing even when
    // earlier files opened.
    if (!key.isEmpty())
        m_view.SimulerNodeClick(key);
}
