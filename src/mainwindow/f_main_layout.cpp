#include "mainwindow/f_main.h"

#include "editor/abceditor.h"
#include "mainwindow/panelayout.h"
#include "mainwindow/splitterdrop.h"
#include "mainwindow/splitterhandle.h"
#include "mainwindow/twipsgeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>

namespace {

constexpr int kTrashPanelHeight = 1500;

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
    m_splitters = splittersAfterDrop(splitters(), source->objectName(), drop, explorTop);
    ResizeWindow();
}

Splitters f_main::splitters() const
{
    return m_splitters.value_or(readSplitters(m_storedSplitters, sizeTwips(centralWidget()->size())));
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
    in.splitters = splitters();
    return in;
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
}

// The trash panel stands over the top of the score pane.
void f_main::placeTrashPanel()
{
    const QRect score = geometryTwips(pic_Mus);
    setGeometryTwips(pic_trash, score.left(), score.top(), score.width(), kTrashPanelHeight);
}
