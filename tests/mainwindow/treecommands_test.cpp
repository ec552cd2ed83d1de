#include "mainwindowfixture.h"

#include "library/fileopener.h"
#include "library/filesaver.h"
#include "library/library.h"
#include "library/librarytreeview.h"
#include "library/recentfiles.h"
#include "library/savedialog.h"
#include "library/tunecommandsview.h"
#include "mainwindow/librarytreewindow.h"
#include "mainwindow/treecommands.h"

#include <QAction>

namespace {

struct SilentWindow : LibraryTreeWindow, TuneCommandsView
{
    void NodeClick(const QString &) override {}
    void SimulerNodeClick(const QString &key) override { selected.append(key); }
    void showTreeContextMenu(const QPoint &) override {}
    void enableSaveTunesFilter() override {}
    void mnu_playTune_Click() override {}
    void editCurrentTune() override {}
    void addCurrentTuneToList() override {}
    void SetFlagModifFile(const QString &) override {}
    void setPasteEnabled(bool, bool) override {}

    QStringList selected;
};

struct NoDialog : SaveDialog
{
    std::optional<SaveChoice> chooseSavePath(const QString &, const QString &) override { return {}; }
};

struct NoTarget : OpenTarget
{
    QList<OpenFile> openFiles() const override { return {}; }
    Result<QString> addFile(const PreparedFile &) override { return Failure{"not here"}; }
    void addRecentFile(const QString &) override {}
};

} // namespace

TEST_F(MainWindowTest, TheTuneMenuAndToolbarRunTheTuneCommands)
{
    std::unique_ptr<f_main> window = build();
    Library &library = window->library();
    const QString file = *library.AddStringFile(userPath("set.abc"), "X:1\r\nT:A\r\nK:D\r\nabc\r\n\r\nX:2\r\nT:B\r\nK:D\r\ncde",
                                                false, true, false);
    SilentWindow host;
    NoDialog dialog;
    RecentFiles recents;
    FileSaver saver(library, dialog, recents);
    NoTarget target;
    FileOpener opener(target);
    TreeCommands commands(library, window->tr_ABC, saver, opener, host, host, window.get());
    connectTreeCommands(window.get(), commands);

    const LibraryNode *body = library.store().node(file + "_bdyFile");
    gKFileCur = file;
    gKTuneCur = body->child(0)->key;
    window->mainButton("tunecopy")->setEnabled(true);
    window->mainButton("tunecopy")->trigger();
    EXPECT_TRUE(gTuneClipboard.startsWith(gKTuneCur + "\r\nX:1\r\n"));

    prompter->answers = {Prompter::Answer::Yes};
    gKTuneCur = body->child(1)->key;
    QAction *erase = window->findChild<QAction *>("mnu_delTune(1)");
    erase->setEnabled(true);
    erase->trigger();
    EXPECT_EQ(body->childCount(), 1);
    EXPECT_EQ(library.store().node("_file0_bdyFile")->childCount(), 0);
    EXPECT_EQ(host.selected, QStringList{file});
    gTuneClipboard.clear();
    gKTuneCur.clear();
    gKFileCur.clear();
}
