// The search subsystem in the main window: the search panel, the duplicate
// numbers, the tune list and the sets.

#include "mainwindow/f_main.h"

#include "app/general.h"
#include "app/prompter.h"
#include "app/trimspaces.h"
#include "editor/abceditor.h"
#include "library/library.h"
#include "library/librarytreeview.h"
#include "library/newtunes.h"
#include "mainwindow/commanddispatch.h"
#include "mainwindow/librarytreehandlers.h"
#include "mainwindow/mainedithost.h"
#include "mainwindow/mainsearchhost.h"
#include "player/listplayer.h"
#include "player/playcurrenttune.h"
#include "player/playercontroller.h"
#include "score/exportcommands.h"
#include "search/searchpanel.h"
#include "search/setmaker.h"
#include "search/showdoublons.h"
#include "search/tunelistcontroller.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTreeWidget>

// MainSearchHost gives the search objects access to the main window: each method forwards to
// f_main's tree, editor, player, tabs or menus. createSearch builds the search objects in
// dependency order: host, duplicate numbers, set maker, tune list, list player, then search panel.
// Each takes references to objects made before it, and createSearch registers the main pointers.
// registerSearchHandlers then binds menu command names in the CommandDispatcher to tune-list
// methods and to list exports. Those exports run on the list text that withListText fetches.
void MainSearchHost::SimulerNodeClick(const QString &key)
{
    m_window.SimulerNodeClick(key);
}

void MainSearchHost::focusTree()
{
    m_window.tr_ABC->setFocus();
}

bool MainSearchHost::isTreeTuneDrag(const QMimeData *data) const
{
    // Null mime data counts as no tune drag.
    return data && data->hasFormat(LibraryTreeHandlers::tuneMimeType());
}

void MainSearchHost::endTreeDrag()
{
    // An empty key clears the tree's drop highlight.
    m_window.tr_ABC->setDropHighlight({});
}

void MainSearchHost::mnu_playTune_Click()
{
    m_window.txt_ABC->setSelLength(0);
    playOrStopCurrentTune();
}

void MainSearchHost::editCurrentTune()
{
    m_window.editButton(QStringLiteral("abcedit"))->trigger();
}

void MainSearchHost::pressPlay()
{
    m_window.player().bt_Midi_Click(PlayerController::PlayButton, true);
}

void MainSearchHost::pressStop()
{
    m_window.player().bt_Midi_Click(PlayerController::StopButton, true);
}

Result<QString> MainSearchHost::AddNewTune(const QString &kFile)
{
    // A NewTunes helper is built for each call, and its result or error is returned unchanged.
    return NewTunes(m_window.library(), *m_window.m_editHost).AddNewTune(kFile, false);
}

void MainSearchHost::SetFlagModifFile(const QString &kFile)
{
    m_window.SetFlagModifFile(kFile);
}

void MainSearchHost::moveEditorCaretToEnd()
{
    // The caret moves to one past the last character; the text size is cast to int for
    // setSelStart.
    m_window.txt_ABC->setSelStart(int(m_window.txt_ABC->Text().size()));
}

QString MainSearchHost::FichierOuvrir(const QString &path)
{
    // Opens with all three flags false and returns FichierOuvrir's string as it stands.
    return m_window.FichierOuvrir(path, false, false, false);
}

QWidget *MainSearchHost::dialogParent()
{
    return &m_window;
}

void MainSearchHost::showFilesTab()
{
    m_window.ongl_G->setCurrentIndex(m_window.tabIndex(QStringLiteral("files")));
}

void MainSearchHost::showFilterState(bool filtered)
{
    const QString picture = filtered ? QStringLiteral("filter") : QStringLiteral("filter0");
    m_window.ongl_G->setTabIcon(m_window.tabIndex(QStringLiteral("search")),
                                m_window.pictures().imglst_16().value(picture));
}

void MainSearchHost::setSaveTunesFilterEnabled(bool enabled)
{
    m_window.mnu_saveTunesFltr->menuAction()->setEnabled(enabled);
}

// The order matters, because each object takes references to those made before it; m_library,
// m_regSearch and m_player must already exist.
void f_main::createSearch()
{
    m_searchHost = std::make_unique<MainSearchHost>(*this);
    m_duplicates = std::make_unique<DuplicateNumbers>(*m_library);
    setMainDuplicateNumbers(m_duplicates.get());
    m_sets = std::make_unique<SetMaker>(*m_library, *m_searchHost);
    setMainSetMaker(m_sets.get());
    // The tune list's controls include the PDF and print actions, which are found by object name;
    // findChild yields null for an action that is absent.
    const TuneListControls list{lst_set, tb_lstSet, mnu_lst,
                                {findChild<QAction *>(QStringLiteral("tb_main:topdf:topdflst")),
                                 findChild<QAction *>(QStringLiteral("tb_main:print:printlst"))}};
    m_tuneList = std::make_unique<TuneListController>(list, *m_library, *m_searchHost, *m_sets);
    // The list player calls back into m_tuneList->showEntry, so it is made after the tune list and
    // is then handed to it.
    m_listPlayer = std::make_unique<ListPlayer>(*m_player,
                                                [this](const QString &key) { return m_tuneList->showEntry(key); });
    m_tuneList->setListPlayer(m_listPlayer.get());
    // The brace list fills SearchPanelControls in its member order, so the controls must stay in
    // that order.
    const SearchPanelControls panel{txt_mus,      txt_anywhere,    txt_Chp,      chk_noCaseSens, chk_invSearch,
                                    chk_startOnly, lst_domaineFind, lst_resFind, lst_Msk,        bt_Search,
                                    bt_SupprFltr,  bt_memMask,      bt_delMask,   bt_mskClear,    pic_pattern,
                                    fr_pattern,    scr_patternH,    scr_patternV};
    m_searchPanel = std::make_unique<SearchPanel>(panel, *m_library, *m_regSearch, *m_tuneList, *m_searchHost);
    setMainSearchPanel(m_searchPanel.get());
}

void f_main::registerSearchHandlers()
{
    CommandDispatcher &c = *m_commands;
    // Wraps a no-argument TuneListController method as a dispatcher handler. The handler ignores
    // the int index and skips the call while m_tuneList is null.
    const auto list = [this](void (TuneListController::*handler)()) {
        return [this, handler](int) {
            if (m_tuneList)
                (m_tuneList.get()->*handler)();
        };
    };
    c.setHandler(QStringLiteral("mnu_addTuneToLst_Click"), list(&TuneListController::mnu_addTuneToLst_Click));
    c.setHandler(QStringLiteral("mnu_lstSupTune_Click"), list(&TuneListController::mnu_lstSupTune_Click));
    c.setHandler(QStringLiteral("mnu_emptyLst_Click"), list(&TuneListController::mnu_emptyLst_Click));
    c.setHandler(QStringLiteral("mnu_defineRepTune_Click"), list(&TuneListController::mnu_defineRepTune_Click));
    c.setHandler(QStringLiteral("mnu_lstPlayTune_Click"), list(&TuneListController::mnu_lstPlayTune_Click));
    c.setHandler(QStringLiteral("mnu_playLst_Click"), list(&TuneListController::mnu_playLst_Click));
    c.setHandler(QStringLiteral("mnu_lstToSet_Click"), list(&TuneListController::mnu_lstToSet_Click));
    c.setHandler(QStringLiteral("mnu_lstToAbc_Click"), list(&TuneListController::mnu_lstToAbc_Click));
    c.setHandler(QStringLiteral("mnu_lstToLst_Click"), list(&TuneListController::mnu_lstToLst_Click));
    registerListExportHandlers();
}

// Scores are engraved from the text trimmed of blanks, the ABC text is
// printed as it is.
void f_main::registerListExportHandlers()
{
    CommandDispatcher &c = *m_commands;
    // Each list export asks withListText for the list's text; if that fails, the error is reported
    // and the export does not run.
    c.setHandler(QStringLiteral("mnu_printLst_Click"), [this](int) {
        withListText([this](const QString &text) { m_exportCommands->printScore(trimSpaces(text)); });
    });
    c.setHandler(QStringLiteral("mnu_exportLstViaGs_Click"), [this](int index) {
        // The menu index is passed on to exportScore unchanged.
        withListText([this, index](const QString &text) { m_exportCommands->exportScore(trimSpaces(text), index); });
    });
    c.setHandler(QStringLiteral("mnu_printAbcLst_Click"), [this](int) {
        withListText([this](const QString &text) { m_exportCommands->PrintAbc(text); });
    });
    c.setHandler(QStringLiteral("mnu_ExportLstToMidi_Click"), [this](int) {
        withListText([this](const QString &text) {
            // A non-empty string from ExportToMidi is shown as a message; an empty one shows
            // nothing.
            if (const QString result = ExportToMidi(trimSpaces(text), {}); !result.isEmpty())
                AfficherMessage(result);
        });
    });
}

// Runs command only when the tune list yields its text; otherwise it reports the error under the
// name mnu_lst.
void f_main::withListText(const std::function<void(const QString &listText)> &command)
{
    const Result<QString> text = m_tuneList->listText();
    if (!text) {
        Prompter::instance().errorReport(QStringLiteral("mnu_lst"), text.error());
        return;
    }
    command(*text);
}
