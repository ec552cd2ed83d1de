#include "library/filecommands.h"

#include "library/filecloser.h"
#include "library/filesaver.h"
#include "library/recentfiles.h"

#include <QAction>

namespace {

void onTriggered(QAction *action, QObject *context, const std::function<void()> &command)
{
    if (action)
        QObject::connect(action, &QAction::triggered, context, command);
}

void setEnabled(const QList<QAction *> &actions, bool enabled)
{
    for (QAction *action : actions) {
        if (action)
            action->setEnabled(enabled);
    }
}

void connectSaveState(const FileCommandActions &actions, FileSaver &saver, FileCloser &closer)
{
    QObject::connect(&closer, &FileCloser::fileModified, &closer, [actions] {
        setEnabled({actions.save, actions.saveAs, actions.toolbarSave}, true);
    });
    QObject::connect(&saver, &FileSaver::fileSaved, &saver, [actions] {
        setEnabled({actions.save, actions.toolbarSave}, false);
    });
}

void connectRecents(const FileCommandActions &actions, FileSaver &saver, RecentFiles &recents,
                    const RecentFileOpener &openRecent)
{
    recents.bindActions(actions.recents);
    for (int index = 0; index < actions.recents.size(); ++index) {
        onTriggered(actions.recents[index], &saver, [&recents, openRecent, index] {
            if (const std::optional<RecentFiles::Choice> choice = recents.mnu_Recents_Click(index))
                openRecent(choice->path, choice->isReadOnly);
        });
    }
}

} // namespace

void connectFileCommands(const FileCommandActions &actions, FileSaver &saver, FileCloser &closer,
                         RecentFiles &recents, const RecentFileOpener &openRecent)
{
    onTriggered(actions.save, &saver, [&saver] { saver.mnu_save_Click(FileSaver::Save); });
    onTriggered(actions.saveAs, &saver, [&saver] { saver.mnu_save_Click(FileSaver::SaveAs); });
    onTriggered(actions.saveAll, &saver, [&saver] { saver.mnu_SaveAll_Click(); });
    onTriggered(actions.closeFile, &closer, [&closer] { closer.mnu_closeFile_Click(); });
    onTriggered(actions.closeAll, &closer, [&closer] { closer.mnu_closeAll_Click(); });
    connectSaveState(actions, saver, closer);
    connectRecents(actions, saver, recents, openRecent);
}
