// Showing a node of the library: what becomes current, what the editor and
// the trash panel show, and which commands can be used.

#include "mainwindow/f_main.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "controls/controlfactory.h"
#include "controls/elidedlabel.h"
#include "editor/abceditor.h"
#include "library/filecloser.h"
#include "library/library.h"
#include "library/librarymodel.h"
#include "library/librarytreeview.h"
#include "library/nodeselection.h"
#include "mainwindow/commandstates.h"
#include "mainwindow/twipsgeometry.h"
#include "score/partitionrefresh.h"
#include "search/colorerfind.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>

namespace {

// Applies the selection of a library node to the window. NodeClick asks decideNodeSelection for
// everything to show, then applySelection sets the current tune and file keys and fills the
// editor. It also shows the trash panel for a trashed tune and enables or disables commands by
// name. SimulerNodeClick first selects and reveals the key in the tree, so a node chosen from code
// shows as if it had been clicked. createSelectionControls builds the trash panel's labels and
// restore list, and showTrashPanel refills them for each trashed selection.
QString trashText(const char *key)
{
    return GetLangString(QStringLiteral("TrashPanel"), QLatin1String(key));
}

// A radio button of an exclusive group can only be cleared with the
// group's rule off.
void setRadioChecked(QRadioButton *button, bool checked)
{
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(true);
}

} // namespace

// The trash panel's controls of a trashed tune and the status-bar panel
// of the selected key.
void f_main::createSelectionControls()
{
    lab_Morceau = makeControl<ElidedLabel>(pic_trash, QStringLiteral("lab_Morceau"));
    // The three labels sit at x 6900 twips, stacked 360 twips apart inside pic_trash.
    setGeometryTwips(lab_Morceau, 6900, 60, 6000, 255);
    lab_fichOrig = makeControl<ElidedLabel>(pic_trash, QStringLiteral("lab_fichOrig"));
    setGeometryTwips(lab_fichOrig, 6900, 420, 6000, 255);
    lab_Suppr = makeControl<ElidedLabel>(pic_trash, QStringLiteral("lab_Suppr"));
    setGeometryTwips(lab_Suppr, 6900, 780, 6000, 255);
    lst_fichOuverts = makeControl<QComboBox>(pic_trash, QStringLiteral("lst_fichOuverts"));
    setGeometryTwips(lst_fichOuverts, 4260, 690, 2500, 315);
    // Shown over the score pane, which must not show through.
    pic_trash->setAutoFillBackground(true);

    stBarTree = makeControl<ElidedLabel>(stBar, QStringLiteral("ktree"));
    // Index 0 puts the key label leftmost in the status bar.
    stBar->insertWidget(0, stBarTree);
}

void f_main::connectSelection()
{
    connect(lst_fichOuverts, &QComboBox::activated, this, &f_main::lst_fichOuverts_Click);
}

void f_main::SimulerNodeClick(const QString &key)
{
    // An unknown key is reported, and the tree and editor stay as they were.
    if (!m_library->store().node(key)) {
        Prompter::instance().errorReport(QStringLiteral("SimulerNodeClick"),
                                         QStringLiteral("No node of the library has the key \"%1\".").arg(key));
        return;
    }
    tr_ABC->selectKey(key);
    tr_ABC->ensureVisible(key);
    NodeClick(key);
}

// Everything is decided before anything changes, so a key that cannot be
// shown leaves the window as it was.
void f_main::NodeClick(const QString &kClic)
{
    // An empty key returns silently, without an error report.
    if (kClic.isEmpty())
        return;
    const Result<NodeSelection> selection = decideNodeSelection(*m_library, kClic);
    if (!selection) {
        Prompter::instance().errorReport(QStringLiteral("NodeClick"), selection.error());
        return;
    }
    // The trash panel is hidden on every selection that succeeds; applySelection shows it again
    // only when the selection carries a trash panel.
    pic_trash->hide();
    stBarTree->setText(kClic);
    applySelection(*selection);
}

void f_main::applySelection(const NodeSelection &selection)
{
    // The global current keys are set before the editor is filled.
    gKTuneCur = selection.tuneKey;
    gKFileCur = selection.fileKey;
    showInEditor(selection);
    if (selection.trashPanel)
        showTrashPanel(*selection.trashPanel);
    applyCommandStates(selection);
    lab_ttr->setText(selection.title);
    stBarFile->setText(selection.filePath);
    gDragReady = true;
}

void f_main::showInEditor(const NodeSelection &selection)
{
    if (!selection.editorText)
        return;
    // Edit events are turned off before the text goes in whenever it will be coloured as ABC.
    if (selection.colourAsAbc)
        gEditEventsOn = false;
    // The page text is reset before the new text goes in, and the vertical scroll bar after the
    // score refresh.
    if (selection.resetScorePage)
        txt_page->setText(QStringLiteral("1"));
    txt_ABC->setText(*selection.editorText);
    if (selection.colourAsAbc)
        txt_ABC->ColorerABC(true);
    if (selection.markSearchMatches)
        ColorerFind(*txt_ABC);
    // selectedLine is a pair of selection start and length.
    if (selection.selectedLine) {
        txt_ABC->setSelStart(selection.selectedLine->first);
        txt_ABC->setSelLength(selection.selectedLine->second);
    }
    insertFileInformation(selection);
    // The score refreshes at the zoom slider's current value.
    if (selection.refreshScore)
        PartitionRefresh(sl_Zoom->value(), 1, false);
    if (selection.resetScorePage)
        scr_musV->setValue(scr_musV->minimum());
}

// The blocks keep their own colours: the ABC colouring is off while they go in.
void f_main::insertFileInformation(const NodeSelection &selection)
{
    if (selection.fileInformation.isEmpty())
        return;
    // The previous colouring flag is saved and restored, so the flag ends as it began.
    const bool coloringWasOn = gColoringOn;
    gColoringOn = false;
    for (const ColouredText &block : selection.fileInformation) {
        // Each block sets the selection colour, then its text replaces the selection, in list
        // order.
        txt_ABC->setSelColor(block.colour);
        txt_ABC->setSelText(block.text);
    }
    gColoringOn = coloringWasOn;
}

void f_main::showTrashPanel(const TrashPanelContent &panel)
{
    pic_trash->show();
    pic_trash->raise();
    bt_supprTunePoubelle->setEnabled(true);
    // Item 0 is the choose-file prompt; the restore targets follow, each carrying its file key as
    // item data.
    lst_fichOuverts->clear();
    lst_fichOuverts->addItem(trashText("<chooseFile>"));
    for (const RestoreTarget &target : panel.restoreTargets)
        lst_fichOuverts->addItem(target.caption, target.fileKey);
    lst_fichOuverts->setCurrentIndex(0);
    // Called directly because setCurrentIndex does not emit activated, the only signal connected
    // to this handler.
    lst_fichOuverts_Click();
    setRadioChecked(opt_Rest[0], false);
    trashPanelTune = panel.tuneKey;
    lab_Morceau->setText(panel.tuneCaption);
    lab_fichOrig->setText(trashText("<fromFile>") + u' ' + panel.sourcePath);
    // Restoring to the original file is enabled only when that file still exists, and the caption
    // says which case applies.
    opt_Rest[0]->setEnabled(panel.sourceExists);
    opt_Rest[0]->setText(panel.sourceExists ? trashText("<restoreOrigin>") : trashText("<fileNotExist>"));
    lab_Suppr->setText(trashText("<delDate>") + u' ' + panel.deletedAt);
}

void f_main::lst_fichOuverts_Click()
{
    // FileCloser decides from the list index whether restoring elsewhere is enabled and checked;
    // index 0 is the prompt item.
    const FileCloser::RestoreElsewhere choice = FileCloser::lst_fichOuverts_Click(lst_fichOuverts->currentIndex());
    opt_Rest[1]->setEnabled(choice.enabled);
    setRadioChecked(opt_Rest[1], choice.checked);
}

void f_main::applyCommandStates(const NodeSelection &selection)
{
    // The conditions are: the tune clipboard is not empty, the current file is modified, and the
    // trash holds tunes.
    const CommandConditions conditions{!gTuneClipboard.isEmpty(), selection.currentFileModified,
                                       selection.trashHoldsTunes};
    for (const CommandSetting &setting : commandStates(selection.kind, conditions)) {
        // Keep leaves a command's enabled state as it was.
        if (setting.state == CommandState::Keep)
            continue;
        const bool enabled = setting.state == CommandState::On;
        // Each command name is looked up as an action first, then as any widget; a name that
        // matches neither is skipped.
        if (auto *action = findChild<QAction *>(setting.command))
            action->setEnabled(enabled);
        else if (auto *control = findChild<QWidget *>(setting.command))
            control->setEnabled(enabled);
    }
}
