#include "filesfixture.h"

#include "library/filecommands.h"

#include <QAction>

// The main window's actions drive the commands, and the commands' state
// comes back to the actions.
TEST_F(FilesTest, ActionsRunTheCommandsAndFollowTheSaveState)
{
    QAction save, saveAs, toolbarSave, closeAll;
    QAction recent0, recent1, recent2, recent3;
    FileCommandActions actions;
    actions.save = &save;
    actions.saveAs = &saveAs;
    actions.toolbarSave = &toolbarSave;
    actions.closeAll = &closeAll;
    actions.recents = {&recent0, &recent1, &recent2, &recent3};
    QStringList reopened;
    connectFileCommands(actions, saver, closer, recents,
                        [&](const QString &filePath, bool) { reopened.append(filePath); });
    for (QAction *action : {&save, &saveAs, &toolbarSave})
        action->setEnabled(false);

    const QString key = openBytes("set.abc", "X:1\r\nT:A\r\nK:C\r\nabc");
    closer.SetFlagModifFile(key);
    EXPECT_TRUE(save.isEnabled() && saveAs.isEnabled() && toolbarSave.isEnabled());

    gKFileCur = key;
    save.trigger();
    EXPECT_FALSE(save.isEnabled() || toolbarSave.isEnabled());
    EXPECT_TRUE(saveAs.isEnabled());
    EXPECT_EQ(recent0.data().toString(), path("set.abc"));

    recent0.trigger();
    EXPECT_EQ(reopened, QStringList({path("set.abc")}));

    closeAll.trigger();
    EXPECT_EQ(node(key), nullptr);
}
