/*
 * Wires each tree command's menu items and toolbar buttons, found by object name in the window, to
 * the matching method of the clipboard, trash or chosen-tunes object.
 */
#include "mainwindow/treecommands.h"

#include "library/duplicatescommand.h"

#include <QAction>
#include <QWidget>

#include <functional>

namespace {

void connectItems(QWidget *window, const QStringList &names, const std::function<void()> &handler)
{
    for (const QString &name : names) {
        QAction *item = window->findChild<QAction *>(name);
        // Every listed name must exist; debug builds stop here with the missing name.
        Q_ASSERT_X(item, "connectTreeCommands", qPrintable(name));
        // The window is the connection's context, so the connection ends when the window is
        // destroyed. The lambdas hold references into commands, which must outlive it.
        QObject::connect(item, &QAction::triggered, window, handler);
    }
}

} // namespace

void connectTreeCommands(QWidget *window, TreeCommands &commands)
{
    TuneClipboard &clipboard = commands.clipboard;
    TuneTrash &trash = commands.trash;
    ChosenTunes &chosen = commands.chosen;
    // Names such as "mnu_delTune(0)" are literal object names, not calls; the number in them picks
    // the argument passed.
    connectItems(window, {"mnu_copyTune", "tb_main:tunecopy"},
                 [&clipboard] { clipboard.mnu_copyTune_Click(); });
    connectItems(window, {"mnu_cutTune", "tb_main:tunecut"}, [&clipboard] { clipboard.mnu_cutTune_Click(); });
    connectItems(window, {"mnu_pasteTune", "tb_main:tunepaste"},
                 [&clipboard] { clipboard.mnu_pasteTune_Click(); });
    connectItems(window, {"mnu_delTune(0)", "tb_main:tunedel"}, [&trash] { trash.mnu_delTune_Click(0); });
    connectItems(window, {"mnu_delTune(1)"}, [&trash] { trash.mnu_delTune_Click(1); });
    connectItems(window, {"mnu_saveSelTunes(0)"}, [&chosen] { chosen.mnu_saveSelTunes_Click(0); });
    connectItems(window, {"mnu_saveSelTunes(1)"}, [&chosen] { chosen.mnu_saveSelTunes_Click(1); });
    connectItems(window, {"mnu_showDoublons"}, [] { mnu_showDoublons_Click(); });
}
