/*
 * Keeps the enabled state of the save actions in step with the file commands: the closer's
 * modified signal turns Save, Save As and the toolbar's Save on, and the saver's saved signal
 * turns Save and the toolbar's Save off.
 */
#include "library/filecommands.h"

#include "library/filecloser.h"
#include "library/filesaver.h"
#include "library/recentfiles.h"

#include <QAction>

namespace {

// Null entries are skipped, so a window lacking one of the actions can leave it null.
void setEnabled(const QList<QAction *> &actions, bool enabled)
{
    for (QAction *action : actions) {
        if (action)
            action->setEnabled(enabled);
    }
}

} // namespace

void followFileCommands(const FileCommandActions &actions, FileSaver &saver, FileCloser &closer,
                        RecentFiles &recents)
{
    // The lambdas copy the actions struct, so the caller's struct need not outlive this call.
    QObject::connect(&closer, &FileCloser::fileModified, &closer, [actions] {
        setEnabled({actions.save, actions.saveAs, actions.toolbarSave}, true);
    });
    QObject::connect(&saver, &FileSaver::fileSaved, &saver, [actions] {
        setEnabled({actions.save, actions.toolbarSave}, false);
    });
    recents.bindActions(actions.recents);
}
