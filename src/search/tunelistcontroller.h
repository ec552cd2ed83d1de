#pragma once

#include "core/result.h"
#include "library/rebuilttunes.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class Library;
class ListPlayer;
class QAction;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class SaveDialog;
class SetMaker;
class TuneListHost;

// The tune list's controls, owned by the main window.
struct TuneListControls
{
    QTreeWidget *lst_set = nullptr;
    QLabel *tb_lstSet = nullptr;         // the list's title; a click opens its help
    QMenu *mnu_lst = nullptr;            // the list's menu, also its pop-up menu
    QList<QAction *> toolbarMenus;       // "topdflst" and "printlst" of tb_main
};

// The tune list lst_set: tunes of the library gathered by key to be played,
// printed, exported, written as one file, made into a set or shown as a
// table. Entries keep the caption their tune had when it was added, until a
// tool rebuilds or renumbers the tune's file.
class TuneListController : public QObject
{
    Q_OBJECT

public:
    TuneListController(const TuneListControls &controls, Library &library, TuneListHost &host,
                       SetMaker &sets, QObject *parent = nullptr);
    ~TuneListController() override;

    // The dialog that asks where to write the list as an ABC file.
    void setSaveDialog(std::unique_ptr<SaveDialog> dialog);
    // What plays the whole list; without one the list play does nothing.
    void setListPlayer(ListPlayer *player) { m_listPlayer = player; }
    // Selects the entry of the tune and shows the tune as a click on the
    // entry does; false when the tune or its entry is gone.
    bool showEntry(const QString &kTune);

    // Adds the tune, or selects and reveals its entry when it is listed
    // already.
    void AddTunetolst(const QString &kTune);
    // Drops the entries whose tune is gone, keeping the others' order.
    void EpurerListeChoix();
    // Keeps each entry on its own tune after the tune took another key (its
    // file's tunes rebuilt, or the tune moved), showing the tune's caption
    // now; an entry whose tune is gone goes.
    void followTunes(const TuneKeyChanges &changes);
    // The entry of a cut tune leaves the list and waits, in its place and
    // with its repeat count, for the cut to be pasted; there is one cut at
    // a time, so it replaces any entry waiting.
    void setCutTuneAside(const QString &kTune);
    // The waiting entry comes back, on the pasted tune.
    void bringBackCutTune(const QString &kPasted);
    // "<lstTunes> (n) " in the list's title; kept so at every change of the
    // list, called again when the language changes.
    void CompterTunesInLst();
    // Empties the list; an entry waiting for its cut to be pasted goes too.
    void clearEntries();
    // Adds each tune not listed yet, in one batch.
    void addTunes(const QStringList &kTunes);
    // What print, export and MIDI export take: the listed tunes in list
    // order, each with its own number, included lines in place of their
    // directives, and followed by an empty line. Repeat counts play no part.
    Result<QString> listText() const;

    void lst_set_ItemClick(QTreeWidgetItem *item);
    void lst_set_GotFocus();
    void lst_set_LostFocus();
    void lst_set_DblClick();
    void tb_lstSet_Click();

    void mnu_addTuneToLst_Click();
    void mnu_lstSupTune_Click();
    void mnu_emptyLst_Click();
    void mnu_defineRepTune_Click();
    void mnu_lstPlayTune_Click();
    // Plays every entry in list order, each as often as its repeat count.
    void mnu_playLst_Click();
    void mnu_lstToSet_Click();
    void mnu_lstToAbc_Click();
    void mnu_lstToLst_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    bool lst_set_DragDrop(QEvent *event);
    void lst_set_MouseUp(QEvent *event);
    void setListCommandsEnabled(bool enabled);
    QTreeWidgetItem *selectedItem() const;

    TuneListControls m_ui;
    Library &m_library;
    TuneListHost &m_host;
    SetMaker &m_sets;
    std::unique_ptr<SaveDialog> m_saveDialog;
    ListPlayer *m_listPlayer = nullptr;
    std::unique_ptr<QTreeWidgetItem> m_cutEntry;
    int m_cutEntryRow = 0;
};
