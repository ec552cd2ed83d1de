/*
 * Checks that followFileCommands ties the saver, closer and recent-file list to the main window's
 * actions: marking a file modified enables all three save actions, saving disables both Save
 * actions but not Save As, and the saved path becomes the first recent entry.
 */
#include "filesfixture.h"

#include "library/filecommands.h"

#include <QAction>

// The commands' state comes back to the main window's actions.
TEST_F(FilesTest, ActionsFollowTheSaveStateAndTheRecentFiles)
{
    QAction save, saveAs, toolbarSave;
    QAction recent0, recent1, recent2, recent3;
    FileCommandActions actions;
    actions.save = &save;
    actions.saveAs = &saveAs;
    actions.toolbarSave = &toolbarSave;
    actions.recents = {&recent0, &recent1, &recent2, &recent3};
    followFileCommands(actions, saver, closer, recents);
    for (QAction *action : {&save, &saveAs, &toolbarSave})
        action->setEnabled(false);

    const QString key = openBytes("set.abc", "X:1\r\nT:A\r\nK:C\r\nabc");
    closer.SetFlagModifFile(key);
    EXPECT_TRUE(save.isEnabled() && saveAs.isEnabled() && toolbarSave.isEnabled());

    gKFileCur = key;
    saver.mnu_save_Click(FileSaver::Save);
    EXPECT_FALSE(save.isEnabled() || toolbarSave.isEnabled());
    EXPECT_TRUE(saveAs.isEnabled());
    EXPECT_EQ(recent0.data().toString(), path("set.abc"));
}
