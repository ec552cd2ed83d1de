/*
 * Builds the main window in a fixed series of stages: the design's widgets and command objects
 * first, then the progress panel and the open machinery, then Form_Load, which reads the settings
 * and fills every pane while editing events and coloring stay switched off. A load failure is
 * reported only after the splash has closed, and the window counts as loaded either way. The rest
 * labels the on-screen keyboard and lays the panes out again after a resize, a show or the
 * keyboard toggle.
 */
#include "mainwindow/f_main.h"

#include "app/general.h"
#include "app/helpmenu.h"
#include "app/prompter.h"
#include "app/waitcursor.h"
#include "app/windowplacement.h"
#include "editor/abceditor.h"
#include "editor/editmodecontroller.h"
#include "editor/referencepane.h"
#include "library/library.h"
#include "library/librarymodel.h"
#include "library/libraryopentarget.h"
#include "library/librarytreeview.h"
#include "mainwindow/commanddispatch.h"
#include "mainwindow/mainfilecommands.h"
#include "mainwindow/mainsearchhost.h"
#include "mainwindow/maintunesource.h"
#include "mainwindow/keyboardlayout.h"
#include "mainwindow/mainedithost.h"
#include "mainwindow/mainexporthost.h"
#include "mainwindow/mainshortcuts.h"
#include "mainwindow/mainplaysource.h"
#include "mainwindow/maintreecommands.h"
#include "mainwindow/mainoptionshost.h"
#include "mainwindow/maintoolshost.h"
#include "mainwindow/progresspanel.h"
#include "mainwindow/twipsgeometry.h"
#include "platform/midiout.h"
#include "platform/miditransport.h"
#include "platform/regexp.h"
#include "player/dronecontroller.h"
#include "player/fileplayer.h"
#include "player/keyboardcontroller.h"
#include "player/listplayer.h"
#include "player/midiexport.h"
#include "player/playercontroller.h"
#include "publish/tuneimport.h"
#include "score/exportcommands.h"
#include "score/exportdialogs.h"
#include "score/exportviags.h"
#include "score/scorecontroller.h"
#include "score/scoreview.h"
#include "texttools/toolscontroller.h"
#include "search/searchpanel.h"
#include "search/setmaker.h"
#include "search/showdoublons.h"
#include "search/tunelistcontroller.h"

#include <QCheckBox>
#include <QLabel>

f_main::f_main(QWidget *splash, QWidget *parent)
    : QMainWindow(parent), m_library(std::make_unique<Library>()), m_splash(splash)
{
    setObjectName(QStringLiteral("f_main"));
    new WindowsOnScreen(this);
    createWidgets();
    createLibraryCommands();
    // The opener takes both the open target and the progress panel, so these three are built in
    // this order.
    m_progressPanel = std::make_unique<ProgressPanel>(pic_Progress, lab_Progress, ProgB);
    m_openTarget = std::make_unique<LibraryOpenTarget>(*m_library, recentFiles());
    m_opener = std::make_unique<FileOpener>(*m_openTarget, m_progressPanel.get());
    m_library->setObserver(this);
    createTreeCommands();
    createPublishing();
    createExports();
    connectBehaviour();
    Status loaded;
    {
        // The hourglass is scoped to Form_Load alone, so it is gone before the splash closes and
        // before any error report.
        const WaitCursor hourglass;
        loaded = Form_Load();
    }
    // A failed construction still closes the splash and gives the pointer
    // back: the window shows as far as it was built.
    if (m_splash)
        m_splash->close();
    if (!loaded)
        Prompter::instance().errorReport(QStringLiteral("MainLoad"), loaded.error());
    // Set even after a failed load, since the window stays up as far as it got.
    m_loaded = true;
}

f_main::~f_main() = default;

// The stages run in this order, each finding the work of the earlier ones
// done. Only the frame can fail (a working folder that cannot be made);
// no setting stops construction, and a missing picture only leaves its
// place empty.
Status f_main::Form_Load()
{
    // Both flags stay off through every stage; finishLoad is the one place that turns them back
    // on, so an early return here leaves them off.
    gEditEventsOn = false;
    gColoringOn = false;
    if (Status frame = loadFrameSettings(); !frame)
        return frame;
    loadPictureLists();
    // The model receives the picture list as soon as it is loaded, before createLibraryRoot makes
    // the first node.
    m_libraryModel->setPictures(m_pictures.imglst_16());
    setFramePictures();
    setInitialStates();
    fillTemplatesAndRecents();
    createLibraryRoot();
    loadAutoText();
    setUpKeyboardAndDrone();
    createSearchRows();
    createMixerRows();
    fillMasksPresetsAndScoreMode();
    createScoreView();
    LoadLang(gLangue);
    selectInstrumentsAndTablature();
    createPlayer();
    placePanesAndEditor();
    wireEditing();
    createSearch();
    finishLoad();
    return {};
}

void f_main::finishLoad()
{
    m_referencePane->opt_abc_Click(0);
    gEditEventsOn = true;
    gColoringOn = true;
    updateMinimumSize();
}

void f_main::RemplirNotesClavier(const QStringList &tessABC, const QStringList &tessLat)
{
    TchLatin = tessLat;
    // The loop stops at the shorter of Tch and tessABC: extra names are ignored and extra keys
    // keep their old captions. Key i is labelled as note kFirstNote + i.
    for (int i = 0; i < Tch.size() && i < tessABC.size(); ++i)
        Tch[i]->setText(KeyboardLayout::keyCaption(KeyboardLayout::kFirstNote + i, tessABC.at(i)));
}

void f_main::chk_seeClav_Click()
{
    // With the box ticked, the panel is as tall as the tools row plus one key's height, converted
    // from twips. Unticked, only the tools row shows.
    const int keys = chk_seeClav->isChecked() ? geometryTwips(Tch[0]).height() : 0;
    pic_clavier->resize(pic_clavier->width(), tb_editTools->height() + twipsToPixels(keys));
    ResizeWindow();
    txt_ABC->setFocus();
}

void f_main::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first, so ResizeWindow works from the new size.
    QMainWindow::resizeEvent(event);
    ResizeWindow();
}

// The tab strip knows the room its tabs take once it is shown.
void f_main::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    updateMinimumSize();
    ResizeWindow();
}
