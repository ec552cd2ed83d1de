// The library tree's mouse, keyboard and drag-and-drop, the tune clipboard,
// the trash and its panel, and saving chosen tunes.

#include "mainwindow/f_main.h"

#include "app/general.h"
#include "editor/abceditor.h"
#include "library/librarytreeview.h"
#include "mainwindow/mainfilecommands.h"
#include "mainwindow/maintreecommands.h"
#include "mainwindow/treecontextmenu.h"
#include "player/playcurrenttune.h"
#include "search/tunelistcontroller.h"
#include "search/tuneparts.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

// lab_Close is a label: a click on it hides the trash panel.
class HideOnClick : public QObject
{
public:
    // Lets the main window serve the library tree's command set. MainTreeCommands builds that set
    // over the library, the tree widget tr_ABC, a saver and an opener, and passes one MainTreeHost
    // in three host roles. Each host method forwards to the window, its tune list or the tune
    // player. createTreeCommands builds the set once m_library, m_files and m_opener exist, and
    // wires up the trash panel, whose Restore button is enabled by choosing an option.
    HideOnClick(QWidget *label, QWidget *panel) : QObject(label), m_panel(panel)
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning false lets the label still handle the release itself.
        if (event->type() == QEvent::MouseButtonRelease)
            m_panel->hide();
        return false;
    }

private:
    // The panel is not owned; the filter is a child of the label and is deleted with it.
    QWidget *m_panel;
};

} // namespace

// commands is given host, so host must be declared before commands in the class for it to be built
// first.
MainTreeCommands::MainTreeCommands(f_main &window, Library &library, FileSaver &saver, FileOpener &opener)
    : host(window), commands(library, window.tr_ABC, saver, opener, host, host, host, &window)
{
}

void MainTreeHost::NodeClick(const QString &key)
{
    m_window.NodeClick(key);
}

void MainTreeHost::SimulerNodeClick(const QString &key)
{
    m_window.SimulerNodeClick(key);
}

void MainTreeHost::showTreeContextMenu(const QPoint &globalPos)
{
    popupTreeContextMenu(m_window.mnu_Morceau, m_window.mnu_Fichier, globalPos);
}

void MainTreeHost::enableSaveTunesFilter()
{
    m_window.mnu_saveTunesFltr->menuAction()->setEnabled(true);
}

void MainTreeHost::mnu_playTune_Click()
{
    // The selection length is cleared first, so playOrStopCurrentTune finds no selected text.
    m_window.txt_ABC->setSelLength(0);
    playOrStopCurrentTune();
}

void MainTreeHost::editCurrentTune()
{
    m_window.editButton(QStringLiteral("abcedit"))->trigger();
}

void MainTreeHost::addCurrentTuneToList()
{
    m_window.tuneList().AddTunetolst(gKTuneCur);
}

void MainTreeHost::SetFlagModifFile(const QString &kFile)
{
    m_window.SetFlagModifFile(kFile);
}

void MainTreeHost::setPasteEnabled(bool enabled, bool withButton)
{
    m_window.findChild<QAction *>(QStringLiteral("mnu_pasteTune"))->setEnabled(enabled);
    // The menu action always follows enabled; the toolbar button follows it only when withButton
    // is set.
    if (withButton)
        m_window.mainButton(QStringLiteral("tunepaste"))->setEnabled(enabled);
}

void MainTreeHost::fileTunesChanged(const QString &kFile)
{
    m_window.ShowDoublonsX(kFile, false);
}

void MainTreeHost::tunesRemoved()
{
    m_window.tuneList().EpurerListeChoix();
}

void MainTreeHost::tuneMoved(const QString &kBefore, const QString &kAfter)
{
    // A moved tune is passed on as a single before-to-after key pair.
    m_window.tuneList().followTunes({{kBefore, kAfter}});
}

void MainTreeHost::tuneCut(const QString &kTune)
{
    m_window.tuneList().setCutTuneAside(kTune);
}

void MainTreeHost::cutTunePasted(const QString &kPasted)
{
    m_window.tuneList().bringBackCutTune(kPasted);
}

void MainTreeHost::tuneDroppedAsPart(const QString &kSource, const QString &kTarget)
{
    AddTuneAsPart(kSource, kTarget, 1);
}

void f_main::createTreeCommands()
{
    m_tree = std::make_unique<MainTreeCommands>(*this, *m_library, m_files->saver, *m_opener);
    bt_Rest->setEnabled(false);
    // Clicking any restore option enables Restore, and bt_Rest_Click disables it again.
    for (QRadioButton *option : std::as_const(opt_Rest))
        connect(option, &QRadioButton::clicked, bt_Rest, [this] { bt_Rest->setEnabled(true); });
    connect(bt_Rest, &QPushButton::clicked, this, &f_main::bt_Rest_Click);
    connect(bt_supprTunePoubelle, &QPushButton::clicked, this, &f_main::bt_supprTunePoubelle_Click);
    connect(bt_emptyTrash, &QPushButton::clicked, this, &f_main::bt_emptyTrash_Click);
    // The filter is parented to lab_Close, so this new has an owner.
    new HideOnClick(lab_Close, pic_trash);
}

// The chosen list item keeps its file's key: two open files of one name
// are two targets.
void f_main::bt_Rest_Click()
{
    const RestoreChoice choice{opt_Rest[0]->isChecked(), opt_Rest[1]->isChecked(),
                               lst_fichOuverts->currentData().toString()};
    // An empty result leaves both buttons enabled. Otherwise both are disabled, and only another
    // option click enables Restore again.
    if (m_tree->commands.trash.bt_Rest_Click(trashPanelTune, choice, *m_opener).isEmpty())
        return;
    bt_Rest->setEnabled(false);
    bt_supprTunePoubelle->setEnabled(false);
}

void f_main::bt_supprTunePoubelle_Click()
{
    m_tree->commands.trash.deleteForGood(trashPanelTune);
    pic_trash->hide();
}

void f_main::bt_emptyTrash_Click()
{
    // The panel stays open when emptyTrash reports false.
    if (m_tree->commands.trash.emptyTrash())
        pic_trash->hide();
}
