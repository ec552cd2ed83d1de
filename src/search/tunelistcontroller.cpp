/*
 * Drives the tune list lst_set. Each top-level item holds a tune key, a caption and a repeat
 * count, read and written through the tune-list item helpers. Tunes come in from searches, double
 * clicks and drags from the tree. EpurerListeChoix, followTunes and the cut/paste pair keep the
 * items in step with the library. The title's count follows the model's row signals, and the list
 * commands are enabled while the list is in use. The list can become a set, an ABC file, a table
 * or a play sequence.
 */
#include "search/tunelistcontroller.h"

#include "app/general.h"
#include "app/helptopics.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/newfilename.h"
#include "app/prompter.h"
#include "controls/panelcaption.h"
#include "library/chosentunes.h"
#include "library/chosentunesdialog.h"
#include "library/library.h"
#include "library/treedragdrop.h"
#include "player/listplayer.h"
#include "search/f_lst.h"
#include "search/setmaker.h"
#include "search/tunelisthost.h"
#include "search/tunelistitems.h"

#include <QAction>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int kListHelpContext = 13;
// The second column holds each entry's repeat count.
constexpr int kCountColumn = 1;

// Opening a menu of the list, or the menu bar, does not take the focus
// from it: the list commands act on its selected entry.
bool leavesListCommandsOn(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

} // namespace

TuneListController::TuneListController(const TuneListControls &controls, Library &library, TuneListHost &host,
                                       SetMaker &sets, QObject *parent)
    : QObject(parent), m_ui(controls), m_library(library), m_host(host), m_sets(sets),
      m_saveDialog(std::make_unique<ChosenTunesDialog>(host.dialogParent()))
{
    connectControls();
    // Commands stay off until the list is clicked or focused; the title is counted once, since no
    // model signal has fired yet.
    setListCommandsEnabled(false);
    CompterTunesInLst();
}

TuneListController::~TuneListController() = default;

void TuneListController::setSaveDialog(std::unique_ptr<SaveDialog> dialog)
{
    m_saveDialog = std::move(dialog);
}

void TuneListController::connectControls()
{
    QTreeWidget *list = m_ui.lst_set;
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A search may list thousands of tunes at once.
    list->setUniformRowHeights(true);
    // The caption takes the width the repeat count leaves.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(kCountColumn, QHeaderView::Fixed);
    // Fixed to the width of "-00000" in the list's font.
    list->header()->resizeSection(kCountColumn, list->fontMetrics().horizontalAdvance(QStringLiteral("-00000")));
    list->setAcceptDrops(true);
    // Drag and mouse events reach the viewport, not the tree, so both accept drops and both are
    // filtered.
    list->viewport()->setAcceptDrops(true);
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    m_ui.tb_lstSet->installEventFilter(this);
    // The title counts the entries, whatever adds or removes them.
    const QAbstractItemModel *entries = list->model();
    connect(entries, &QAbstractItemModel::rowsInserted, this, &TuneListController::CompterTunesInLst);
    connect(entries, &QAbstractItemModel::rowsRemoved, this, &TuneListController::CompterTunesInLst);
    connect(entries, &QAbstractItemModel::modelReset, this, &TuneListController::CompterTunesInLst);
    connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { lst_set_ItemClick(item); });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { lst_set_DblClick(); });
}

bool TuneListController::eventFilter(QObject *watched, QEvent *event)
{
    // A release on the title opens help and is not consumed.
    if (watched == m_ui.tb_lstSet) {
        if (event->type() == QEvent::MouseButtonRelease)
            tb_lstSet_Click();
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        lst_set_GotFocus();
        return false;
    case QEvent::FocusOut:
        // A popup or the menu bar taking the focus leaves the commands on, so the menus can act on
        // the selected entry.
        if (!leavesListCommandsOn(static_cast<QFocusEvent *>(event)->reason()))
            lst_set_LostFocus();
        return false;
    case QEvent::MouseButtonRelease:
        lst_set_MouseUp(event);
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // Drag events are consumed only when lst_set_DragDrop takes them.
        return lst_set_DragDrop(event);
    default:
        return false;
    }
}

void TuneListController::AddTunetolst(const QString &kTune)
{
    const LibraryNode *tune = m_library.store().node(kTune);
    // A key with no node is ignored.
    if (!tune)
        return;
    const int listed = int(tuneListKeys(*m_ui.lst_set).indexOf(kTune));
    if (listed < 0) {
        appendTuneListItem(*m_ui.lst_set, kTune, tune->text);
        return;
    }
    // An already-listed tune is selected and scrolled to instead of being added a second time.
    QTreeWidgetItem *item = m_ui.lst_set->topLevelItem(listed);
    m_ui.lst_set->setCurrentItem(item);
    m_ui.lst_set->scrollToItem(item);
}

void TuneListController::EpurerListeChoix()
{
    // Walking backwards keeps the rows still to visit from shifting after a removal; the title
    // recounts through rowsRemoved.
    for (int row = m_ui.lst_set->topLevelItemCount() - 1; row >= 0; --row) {
        if (!m_library.store().node(tuneKeyOf(*m_ui.lst_set->topLevelItem(row))))
            delete m_ui.lst_set->takeTopLevelItem(row);
    }
}

void TuneListController::followTunes(const TuneKeyChanges &changes)
{
    // Changes map an old key to a new one. An entry whose new key has a node is retargeted; if the
    // new key has none, the entry is removed. Entries not in the map stay.
    for (int row = m_ui.lst_set->topLevelItemCount() - 1; row >= 0; --row) {
        QTreeWidgetItem *item = m_ui.lst_set->topLevelItem(row);
        const auto change = changes.constFind(tuneKeyOf(*item));
        if (change == changes.cend())
            continue;
        if (const LibraryNode *tune = m_library.store().node(*change))
            retargetTuneListItem(*item, tune->key, tune->text);
        else
            delete m_ui.lst_set->takeTopLevelItem(row);
    }
}

void TuneListController::setCutTuneAside(const QString &kTune)
{
    // Any entry held from an earlier cut is dropped first. An unlisted tune gives row -1 and
    // nothing is held.
    m_cutEntry.reset();
    m_cutEntryRow = int(tuneListKeys(*m_ui.lst_set).indexOf(kTune));
    if (m_cutEntryRow >= 0)
        m_cutEntry.reset(m_ui.lst_set->takeTopLevelItem(m_cutEntryRow));
}

void TuneListController::bringBackCutTune(const QString &kPasted)
{
    const LibraryNode *tune = m_library.store().node(kPasted);
    // Nothing happens without a held entry or a node for the pasted key.
    if (!m_cutEntry || !tune)
        return;
    retargetTuneListItem(*m_cutEntry, kPasted, tune->text);
    // The entry goes back to its old row, clamped to the count: row 5 in a list of 3 becomes row
    // 3, the end. release() empties the holder, so this works once per cut.
    m_ui.lst_set->insertTopLevelItem(std::min(m_cutEntryRow, m_ui.lst_set->topLevelItemCount()),
                                     m_cutEntry.release());
}

void TuneListController::CompterTunesInLst()
{
    m_ui.tb_lstSet->setText(GetLangString(QStringLiteral("MainForm"), QStringLiteral("<lstTunes>"))
                            + QStringLiteral(" (") + QString::number(m_ui.lst_set->topLevelItemCount())
                            + QStringLiteral(") "));
    keepCaptionClear(*m_ui.tb_lstSet);
}

void TuneListController::clearEntries()
{
    m_ui.lst_set->clear();
    // The held cut entry is forgotten too, so a later paste cannot bring it back.
    m_cutEntry.reset();
}

void TuneListController::addTunes(const QStringList &kTunes)
{
    QList<TuneListEntry> entries;
    entries.reserve(kTunes.size());
    for (const QString &key : kTunes) {
        // Keys with no node are skipped; the rest are appended in one call, in the given order.
        if (const LibraryNode *tune = m_library.store().node(key))
            entries.append({key, tune->text});
    }
    appendTuneListItems(*m_ui.lst_set, entries);
}

Result<QString> TuneListController::listText() const
{
    QString text;
    for (const QString &key : tuneListKeys(*m_ui.lst_set)) {
        // The first tune that cannot be read returns its error, and the text gathered so far is
        // dropped.
        const Result<QString> tune = m_library.GetStringTune(key, true, 0);
        if (!tune)
            return tune;
        text += *tune + QStringLiteral("\r\n");
    }
    return text;
}

void TuneListController::lst_set_ItemClick(QTreeWidgetItem *item)
{
    // Commands are enabled even for a null item. The tree shows the tune only while its node still
    // exists.
    setListCommandsEnabled(true);
    if (!item)
        return;
    const QString key = tuneKeyOf(*item);
    if (m_library.store().node(key))
        m_host.SimulerNodeClick(key);
}

void TuneListController::lst_set_GotFocus()
{
    if (QTreeWidgetItem *item = selectedItem())
        lst_set_ItemClick(item);
}

void TuneListController::lst_set_LostFocus()
{
    setListCommandsEnabled(false);
}

void TuneListController::lst_set_DblClick()
{
    if (!selectedItem())
        return;
    // The action depends on gKTuneCur and the DblClcIdx setting (default "0"), not on the clicked
    // item itself.
    switch (doubleClickAction(gKTuneCur, generalSetting(QStringLiteral("DblClcIdx"), QStringLiteral("0")))) {
    case DoubleClickAction::None:
        return;
    case DoubleClickAction::Play:
        m_host.mnu_playTune_Click();
        return;
    case DoubleClickAction::Edit:
        m_host.editCurrentTune();
        return;
    case DoubleClickAction::AddToList:
        AddTunetolst(gKTuneCur);
        return;
    }
}

void TuneListController::lst_set_MouseUp(QEvent *event)
{
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::RightButton)
        return;
    // The menu opens only over an item; itemAt takes viewport coordinates, hence the mapping from
    // the list.
    if (m_ui.lst_set->itemAt(m_ui.lst_set->viewport()->mapFrom(m_ui.lst_set, mouse->position().toPoint())))
        m_ui.mnu_lst->popup(mouse->globalPosition().toPoint());
}

// Only a tune dragged from the library tree is taken.
bool TuneListController::lst_set_DragDrop(QEvent *event)
{
    auto *drop = static_cast<QDropEvent *>(event);
    // Anything not a tree tune passes on to the tree's own handling. Enter and move are accepted.
    // The drop ends the tree drag and adds the current tune.
    if (!m_host.isTreeTuneDrag(drop->mimeData()))
        return false;
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
        m_host.endTreeDrag();
        mnu_addTuneToLst_Click();
    }
    return true;
}

void TuneListController::tb_lstSet_Click()
{
    openHelpTopic(kListHelpContext);
}

void TuneListController::mnu_addTuneToLst_Click()
{
    if (gKTuneCur.isEmpty())
        return;
    AddTunetolst(gKTuneCur);
}

void TuneListController::mnu_lstSupTune_Click()
{
    QTreeWidgetItem *item = selectedItem();
    if (!item)
        return;
    // Deleting the item takes it out of the tree, and the title recounts.
    delete item;
}

void TuneListController::mnu_emptyLst_Click()
{
    clearEntries();
}

void TuneListController::mnu_defineRepTune_Click()
{
    QTreeWidgetItem *item = selectedItem();
    if (!item)
        return;
    const QString prompt = item->text(0) + QStringLiteral("\r\n\r\n")
        + GetLangString(QStringLiteral("Msg"), QStringLiteral("<nbRepTune>"));
    // The input starts with the current count; an answer that gives no count leaves the entry
    // unchanged.
    const std::optional<int> count =
        repeatCountFromAnswer(Prompter::instance().input(prompt, QString(), item->text(kCountColumn)));
    if (count)
        item->setText(kCountColumn, QString::number(*count));
}

void TuneListController::mnu_lstPlayTune_Click()
{
    m_host.pressPlay();
}

void TuneListController::mnu_playLst_Click()
{
    // Without a list player nothing plays and the focus stays where it is.
    if (!m_listPlayer)
        return;
    m_ui.lst_set->setFocus();
    QList<ListPlayer::Entry> entries;
    // Entries go to the player in row order, each with its repeat count.
    for (int row = 0; row < m_ui.lst_set->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = m_ui.lst_set->topLevelItem(row);
        entries.append({tuneKeyOf(*item), repeatCountOf(*item)});
    }
    m_listPlayer->play(entries);
}

bool TuneListController::showEntry(const QString &kTune)
{
    const int row = int(tuneListKeys(*m_ui.lst_set).indexOf(kTune));
    // False when the tune is not listed or no longer exists. Otherwise it is selected, scrolled to
    // and handled as if clicked.
    if (row < 0 || !m_library.store().node(kTune))
        return false;
    QTreeWidgetItem *item = m_ui.lst_set->topLevelItem(row);
    m_ui.lst_set->setCurrentItem(item);
    m_ui.lst_set->scrollToItem(item);
    lst_set_ItemClick(item);
    return true;
}

void TuneListController::mnu_lstToSet_Click()
{
    QList<SetMaker::Part> parts;
    for (int row = 0; row < m_ui.lst_set->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = m_ui.lst_set->topLevelItem(row);
        parts.append({tuneKeyOf(*item), repeatCountOf(*item)});
    }
    // makeSet enforces the 2-to-26 range and the current-file check.
    m_sets.makeSet(parts);
}

void TuneListController::mnu_lstToAbc_Click()
{
    // The header is included only while noSaveHdrFile is "0"; ABCstr counts as on only when it is
    // "1".
    const bool withHeader = generalSetting(QStringLiteral("noSaveHdrFile"), QStringLiteral("0")) == u"0";
    const bool abcStr = generalSetting(QStringLiteral("ABCstr")) == u"1";
    const Result<QString> text =
        ChosenTunes::numberedTunesText(m_library, tuneListKeys(*m_ui.lst_set), withHeader, abcStr);
    if (!text) {
        Prompter::instance().errorReport(QStringLiteral("mnu_lstToAbc_Click"), text.error());
        return;
    }
    const QString folder = generalSetting(QStringLiteral("dirDef"));
    const QString suggested = GetNewFileName(QStringLiteral("NewAbcFile"), QStringLiteral("abc"), folder)
        + QStringLiteral(".abc");
    const std::optional<QString> path =
        saveNewAbcFile(m_library, *m_saveDialog, *text, suggested, QStringLiteral("mnu_lstToAbc_Click"));
    // Stops when saving is cancelled or fails, or when the user declines to open the file; an
    // empty key from opening stops too.
    if (!path || !askToOpenWrittenFile())
        return;
    const QString key = m_host.FichierOuvrir(*path);
    if (key.isEmpty())
        return;
    m_host.focusTree();
    m_host.SimulerNodeClick(key);
}

void TuneListController::mnu_lstToLst_Click()
{
    QList<TuneTableEntry> entries;
    for (int row = 0; row < m_ui.lst_set->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = m_ui.lst_set->topLevelItem(row);
        entries.append({tuneKeyOf(*item), item->text(0)});
    }
    // The table is modal and shows each entry's key and caption in list order.
    f_lst table(m_library, entries, m_host.dialogParent());
    table.exec();
}

void TuneListController::setListCommandsEnabled(bool enabled)
{
    m_ui.mnu_lst->menuAction()->setEnabled(enabled);
    for (QAction *menu : std::as_const(m_ui.toolbarMenus))
        menu->setEnabled(enabled);
}

QTreeWidgetItem *TuneListController::selectedItem() const
{
    const QList<QTreeWidgetItem *> selected = m_ui.lst_set->selectedItems();
    // With single selection, the first selected item is the only one.
    return selected.isEmpty() ? nullptr : selected.first();
}
