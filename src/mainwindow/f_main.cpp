#include "mainwindow/f_main.h"

#include "app/general.h"
#include "app/prompter.h"
#include "editor/abceditor.h"
#include "editor/referencepane.h"
#include "library/library.h"
#include "library/librarymodel.h"
#include "library/librarytreeview.h"
#include "mainwindow/keyboardlayout.h"
#include "mainwindow/mainplaysource.h"
#include "mainwindow/twipsgeometry.h"
#include "platform/miditransport.h"
#include "platform/regexp.h"
#include "player/playercontroller.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int kSplitterThickness = 75;
constexpr int kMargin = 80;

// The hourglass of construction, put back however construction ends.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

f_main::f_main(QWidget *splash, QWidget *parent)
    : QMainWindow(parent), m_library(std::make_unique<Library>()), m_splash(splash)
{
    setObjectName(QStringLiteral("f_main"));
    createWidgets();
    Status loaded;
    {
        const WaitCursor hourglass;
        loaded = Form_Load();
    }
    // A failed construction still closes the splash and gives the pointer
    // back: the window shows as far as it was built.
    if (m_splash)
        m_splash->close();
    if (!loaded)
        Prompter::instance().errorReport(QStringLiteral("MainLoad"), loaded.error());
    for (QWidget *page : {pic_explor, pic_search, pic_Ref})
        page->installEventFilter(this);
    m_loaded = true;
}

f_main::~f_main() = default;

// The stages run in this order, each finding the work of the earlier ones
// done. Only the frame can fail (a working folder that cannot be made);
// no setting stops construction, and a missing picture only leaves its
// place empty.
Status f_main::Form_Load()
{
    gEditEventsOn = false;
    gColoringOn = false;
    if (Status frame = loadFrameSettings(); !frame)
        return frame;
    loadPictureLists();
    setFramePictures();
    setInitialStates();
    fillTemplatesAndRecents();
    createLibraryRoot();
    loadAutoText();
    setUpKeyboardAndDrone();
    createSearchRows();
    createMixerRows();
    fillMasksPresetsAndScoreMode();
    LoadLang(gLangue);
    selectInstrumentsAndTablature();
    createPlayer();
    placePanesAndEditor();
    finishLoad();
    return {};
}

void f_main::finishLoad()
{
    m_referencePane->opt_abc_Click(0);
    gEditEventsOn = true;
    gColoringOn = true;
}

void f_main::RemplirNotesClavier(const QStringList &tessABC, const QStringList &tessLat)
{
    TchLatin = tessLat;
    for (int i = 0; i < Tch.size() && i < tessABC.size(); ++i)
        Tch[i]->setText(KeyboardLayout::keyCaption(KeyboardLayout::kFirstNote + i, tessABC.at(i)));
}

void f_main::chk_seeClav_Click()
{
    const int keys = chk_seeClav->isChecked() ? geometryTwips(Tch[0]).height() : 0;
    pic_clavier->resize(pic_clavier->width(), tb_editTools->height() + twipsToPixels(keys));
    ResizeWindow();
    txt_ABC->setFocus();
}

void f_main::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    ResizeWindow();
}

void f_main::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    ResizeWindow();
}

bool f_main::eventFilter(QObject *watched, QEvent *event)
{
    const bool isPage = watched == pic_explor || watched == pic_search || watched == pic_Ref;
    if (m_laidOut && isPage && event->type() == QEvent::Resize)
        placePageContents();
    return QMainWindow::eventFilter(watched, event);
}

// Provisional placement of the panes from the three splitters, in twips of
// the client area: the left column holds the tab strip, the right column
// the player, title, edit toolbar, editor, keyboard and score.
void f_main::ResizeWindow()
{
    // Until the window is shown its size is not final: the stored splitter
    // positions wait for the first pass on the real size.
    if (!m_loaded || !isVisible() || isMinimized())
        return;
    const QRect client = geometryTwips(centralWidget());
    const int width = client.width();
    const int height = client.height();

    const int dragV = std::max(200, std::min(geometryTwips(lab_dragV).left(), width - 200));
    setGeometryTwips(lab_dragV, dragV, 0, kSplitterThickness, height);
    const int right = dragV + kSplitterThickness;
    const int rightWidth = std::max(0, width - (right + kMargin));

    setGeometryTwips(ongl_G, kMargin, 100, std::max(0, dragV - kMargin), std::max(0, height - 100 - kMargin));
    setGeometryTwips(pic_Progress, 0, 0, width, 375);
    ProgB->resize(std::max(0, pic_Progress->width() - ProgB->x() - twipsToPixels(100)), ProgB->height());
    setGeometryTwips(pic_Warning, 0, 0, width, 375);

    setGeometryTwips(pic_Player, right, 100, rightWidth, 1095);
    const int titleTop = 100 + 1095;
    setGeometryTwips(lab_ttr, right, titleTop, rightWidth, 300);
    pic_drone->move(twipsToPixels(right), twipsToPixels(titleTop));
    pic_Mix->move(pic_drone->x() + pic_drone->width(), twipsToPixels(titleTop));
    const int editTop = titleTop + 300;
    const int editHeight = pixelsToTwips(tb_edit->sizeHint().height());
    setGeometryTwips(tb_edit, right, editTop, rightWidth, editHeight);
    bt_editMax->move(tb_edit->width() - twipsToPixels(330), twipsToPixels(30));

    const int textTop = editTop + editHeight;
    const int statusTop = height;
    int dragHD = geometryTwips(lab_dragHD).top();
    if (dragHD < textTop + 50)
        dragHD = textTop + 50;
    if (dragHD > statusTop - 200)
        dragHD = statusTop - kSplitterThickness - 200;
    setGeometryTwips(lab_dragHD, right, dragHD, rightWidth, kSplitterThickness);
    setGeometryTwips(pic_Lignes, right, textTop, 495, std::max(0, dragHD - textTop));
    setGeometryTwips(txt_ABC, right + 495, textTop, std::max(0, rightWidth - 495), std::max(0, dragHD - textTop));

    int scoreTop = dragHD + kSplitterThickness;
    if (pic_clavier->isVisible()) {
        setGeometryTwips(pic_clavier, right, scoreTop, rightWidth, geometryTwips(pic_clavier).height());
        tb_editTools->resize(pic_clavier->width(), tb_editTools->height());
        scoreTop += geometryTwips(pic_clavier).height();
    }
    setGeometryTwips(pic_Mus, right, scoreTop, rightWidth, std::max(0, height - scoreTop - kMargin));
    setGeometryTwips(pic_trash, right, scoreTop, rightWidth, 1500);

    const int musWidth = geometryTwips(pic_Mus).width();
    const int musHeight = geometryTwips(pic_Mus).height();
    setGeometryTwips(scr_musH, 0, std::max(0, musHeight - 255 - 60), std::max(0, musWidth - 255 - 60), 255);
    setGeometryTwips(scr_musV, std::max(0, musWidth - 255 - 60), 390, 255, std::max(0, musHeight - 390 - 255 - 60));
    img_fullScrn->setGeometry(pic_Mus->width() - twipsToPixels(330), twipsToPixels(60), 16, 14);
    placePageContents();
    m_laidOut = true;
}

void f_main::placePageContents()
{
    // The pages may not have been laid out in the tab strip yet: their room
    // is the strip less its tabs.
    pic_explor->resize(ongl_G->width() - 4, ongl_G->height() - ongl_G->tabBar()->sizeHint().height() - 4);
    const QRect page = geometryTwips(pic_explor);
    const int listRoom = 255 + 100;
    int dragHG = std::min(geometryTwips(lab_dragHG).top(), page.height() - listRoom);
    dragHG = std::max(dragHG, 290);
    setGeometryTwips(tr_ABC, 0, 0, page.width(), dragHG);
    setGeometryTwips(lab_dragHG, 0, dragHG, page.width(), kSplitterThickness);
    const int listTitleTop = dragHG + kSplitterThickness;
    setGeometryTwips(tb_lstSet, 0, listTitleTop, page.width(), 255);
    bt_playLst->setGeometry(tb_lstSet->width() - 22, 0, 20, tb_lstSet->height());
    setGeometryTwips(lst_set, 0, listTitleTop + 255, page.width(), std::max(0, page.height() - listTitleTop - 255));

    const QRect search = geometryTwips(pic_search);
    const int patternTop = 1860;
    const int patternHeight = std::max(0, search.height() - (patternTop + 255 + 795 + 30));
    const int patternWidth = std::max(0, search.width() - 255);
    setGeometryTwips(pic_pattern, 0, patternTop, patternWidth, patternHeight);
    setGeometryTwips(scr_patternV, patternWidth, patternTop, 255, patternHeight);
    setGeometryTwips(scr_patternH, 0, patternTop + patternHeight, patternWidth, 255);
    scr_patternH->setMaximum(std::max(0, geometryTwips(fr_pattern).width() - patternWidth));
    scr_patternH->setPageStep(std::max(1, patternWidth));
    scr_patternV->setMaximum(std::max(0, geometryTwips(fr_pattern).height() - patternHeight));
    scr_patternV->setPageStep(std::max(1, patternHeight));
    const int infoTop = patternTop + patternHeight + 255 + 30;
    setGeometryTwips(lab_infoFind, 0, infoTop, std::max(0, search.width() - 1000), 795);
    setGeometryTwips(bt_mskClear, std::max(0, patternWidth - 975), infoTop, 915, 345);

    const QRect ref = geometryTwips(pic_Ref);
    const int refTextHeight = std::max(0, ref.height() - (960 + 285 + 5));
    setGeometryTwips(txt_Ref, 0, 960, ref.width(), refTextHeight);
    setGeometryTwips(txt_findInRefs, 0, 960 + refTextHeight + 5, std::max(0, ref.width() - 400), 285);
    setGeometryTwips(bt_findInRefs, std::max(0, ref.width() - 380), 960 + refTextHeight + 5, 360, 285);
}
