#include "mainwindow/f_main.h"

#include "editor/abceditor.h"
#include "mainwindow/panelayout.h"
#include "mainwindow/splitterdrop.h"
#include "mainwindow/splitterhandle.h"
#include "mainwindow/twipsgeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

namespace {

constexpr int kTrashPanelHeight = 1500;
constexpr int kTrashTextMargin = 4;       // pixels right of the trashed tune's texts
constexpr int kTrashTextMinimum = 120;    // pixels those texts keep before they are cut
constexpr int kRightButtonInset = 330;     // img_fullScrn from the right end of the score pane
constexpr int kEditorMinimumLines = 4;
// The score pane's tool row, its horizontal scroll bar and a strip of the
// picture between them.
constexpr int kScorePaneMinimum = 390 + 315 + 600;

// What a widget's own layout needs, else what the widget asks for.
int neededWidth(const QWidget *widget)
{
    return widget->layout() ? widget->layout()->minimumSize().width() : widget->minimumSizeHint().width();
}


QSize sizeTwips(const QSize &pixels)
{
    return {pixelsToTwips(pixels.width()), pixelsToTwips(pixels.height())};
}

QPoint pointTwips(const QPoint &pixels)
{
    return {pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y())};
}

} // namespace

void f_main::ResizeWindow()
{
    // Until the window is shown its size is not final: the stored splitter
    // positions wait for the first pass on the real size.
    if (!m_loaded || !isVisible())
        return;
    const std::optional<PaneLayout> layout = PaneLayout::compute(layoutInput());
    if (!layout)
        return;
    m_splitters = layout->splitters;
    // The first pass brings the stored positions into the window.
    if (!m_wantedSplitters)
        m_wantedSplitters = m_splitters;
    applyLayout(*layout);
    pic_Warning->setGeometry(tb_main->rect());
    placeTrashPanel();
    showEnlargePictures();
    txt_ABC->ensureCursorVisible();
}

void f_main::DragDropResize(const QWidget *source, const QPoint &globalPos)
{
    const QPoint drop = pointTwips(centralWidget()->mapFromGlobal(globalPos));
    const int explorTop = pixelsToTwips(pic_explor->mapTo(centralWidget(), QPoint(0, 0)).y());
    m_wantedSplitters = splittersAfterDrop(splitters(), source->objectName(), drop, explorTop);
    ResizeWindow();
    m_wantedSplitters = m_splitters;
}

Splitters f_main::splitters() const
{
    return m_splitters.value_or(wantedSplitters());
}

// A window made smaller holds the splitters back only while it is small.
Splitters f_main::wantedSplitters() const
{
    return m_wantedSplitters.value_or(readSplitters(m_storedSplitters, sizeTwips(centralWidget()->size())));
}

void f_main::updateMinimumSize()
{
    const QSize inner = PaneLayout::minimumInner(layoutInput());
    centralWidget()->setMinimumSize(twipsToPixels(inner.width()), twipsToPixels(inner.height()));
}

// The central widget is the client area: tb_main and stBar lie outside it.
PaneLayoutInput f_main::layoutInput() const
{
    PaneLayoutInput in;
    in.minimized = isMinimized();
    in.inner = sizeTwips(centralWidget()->size());
    in.outerWidth = pixelsToTwips(frameGeometry().width());
    in.screen = sizeTwips(screen()->size());
    in.editToolbarHeight = pixelsToTwips(tb_edit->sizeHint().height());
    in.tabClientMargins = tabClientMargins();
    in.keyboardVisible = !pic_clavier->isHidden();
    in.keyboardHeight = pixelsToTwips(pic_clavier->height());
    in.droneWidth = pixelsToTwips(pic_drone->width());
    in.patternFrame = sizeTwips(fr_pattern->size());
    in.tabsCheckRight = pixelsToTwips(chk_tabs->mapTo(pic_Mus, QPoint(chk_tabs->width(), 0)).x());
    in.tabsListWidth = pixelsToTwips(lst_Tabs->width());
    in.patternTop = pixelsToTwips(m_searchControls->sizeHint().height());
    in.splitters = wantedSplitters();
    in.leftColumnMinimum = leftColumnMinimum();
    in.rightColumnMinimum = rightColumnMinimum();
    in.editorMinimum = pixelsToTwips(kEditorMinimumLines * txt_ABC->fontMetrics().lineSpacing()
                                     + 2 * (txt_ABC->frameWidth() + int(txt_ABC->document()->documentMargin())));
    in.keyboardFullHeight = pixelsToTwips(tb_editTools->height() + Tch[0]->height());
    in.scorePaneMinimum = kScorePaneMinimum;
    return in;
}

// Every tab's caption and the widest page's controls.
int f_main::leftColumnMinimum() const
{
    const QMargins margins = tabClientMargins();
    const int pages =
        std::max({neededWidth(m_searchControls), neededWidth(m_referenceChoices), neededWidth(tb_lstSet)});
    const int tabs = ongl_G->tabBar()->sizeHint().width();
    return std::max(pixelsToTwips(pages) + margins.left() + margins.right(), pixelsToTwips(tabs) + margins.left());
}

// The widest row of the panes stacked in the right column, or of the panels
// over it; the editor keeps its gutter and room for a few characters.
int f_main::rightColumnMinimum() const
{
    const int editor = pic_Lignes->width() + 8 * txt_ABC->fontMetrics().averageCharWidth();
    const int pixels = std::max({neededWidth(pic_Player), neededWidth(tb_edit), neededWidth(tb_editTools),
                                 neededWidth(lab_MusTools) + twipsToPixels(kRightButtonInset), editor,
                                 pic_drone->width() + pic_Mix->width(), lab_Morceau->x() + kTrashTextMinimum});
    return pixelsToTwips(pixels);
}

// The tab strip keeps its pages in a stack inside its tabs and border.
QMargins f_main::tabClientMargins() const
{
    const QRect client = pic_explor->parentWidget()->geometry();
    const QMargins pixels(client.left(), client.top(), ongl_G->width() - client.right() - 1,
                          ongl_G->height() - client.bottom() - 1);
    return {pixelsToTwips(pixels.left()), pixelsToTwips(pixels.top()), pixelsToTwips(pixels.right()),
            pixelsToTwips(pixels.bottom())};
}

void f_main::applyLayout(const PaneLayout &layout)
{
    // The tab strip sizes its own pages.
    const QList<const QWidget *> pages{pic_explor, pic_search, pic_Ref};
    for (auto it = layout.placements.cbegin(); it != layout.placements.cend(); ++it) {
        QWidget *control = findChild<QWidget *>(it.key());
        if (control && !pages.contains(control))
            control->setGeometry(it->inPixels().appliedTo(control->geometry()));
    }
    scr_patternH->setMaximum(layout.patternScrollH.maximum);
    scr_patternH->setPageStep(layout.patternScrollH.pageStep);
    scr_patternV->setMaximum(layout.patternScrollV.maximum);
    scr_patternV->setPageStep(layout.patternScrollV.pageStep);
    const int pageWidth = twipsToPixels(layout.placement(QStringLiteral("pic_search")).width.value_or(0));
    m_searchControls->setGeometry(0, 0, pageWidth, m_searchControls->sizeHint().height());
    m_referenceChoices->resize(pageWidth, m_referenceChoices->height());
}

// The trash panel stands over the top of the score pane; the texts of the
// trashed tune take the room left at its right.
void f_main::placeTrashPanel()
{
    const QRect score = geometryTwips(pic_Mus);
    setGeometryTwips(pic_trash, score.left(), score.top(), score.width(), kTrashPanelHeight);
    for (QLabel *text : {lab_Morceau, lab_fichOrig, lab_Suppr})
        text->resize(qMax(0, pic_trash->width() - text->x() - kTrashTextMargin), text->height());
}
