/*
 * Computes where the main window's panes and controls go, in twips, from the inner size, measured
 * control sizes and the user's three splitter positions. A LayoutPass stacks the fixed rows below
 * the main toolbar, clamps the splitters to this size, then places the top bands, the left tab
 * strip and its three pages, the right column (player, editor, keyboard, score) and finally the
 * splitters. Each result is a ControlPlacement keyed by control name; an unset field keeps the
 * control's current value. minimumInner gives the smallest inner size in which every minimum fits.
 */
#include "mainwindow/panelayout.h"

#include "platform/numbers.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// Sizes from the window's design, in twips.
constexpr int kSplitterThickness = 75;
constexpr int kMargin = 80;            // right of the right column, above the status bar
constexpr int kTabStripLeft = 80;
constexpr int kTabStripGap = 100;      // between the main toolbar and the tab strip
constexpr int kPlayerHeight = 1095;
constexpr int kTitleHeight = 300;
constexpr int kGutterWidth = 495;
constexpr int kListToolbarHeight = 255;
constexpr int kScoreToolsHeight = 390;
constexpr int kScrollBarThickness = 255;
constexpr int kScrollBarInset = 60;
constexpr int kRightButtonInset = 330;  // bt_editMax and img_fullScrn from the right end
// Only the top and size are used; the left edge is taken from the score pane's right end instead.
constexpr QRect kFullScreenImage{0, 60, 240, 210};
constexpr QRect kEditMaxButton{0, 30, 245, 230};
constexpr int kProgressBarLeft = 1200;
constexpr int kProgressBarRightGap = 100;
constexpr int kWarningHeight = 375;
constexpr int kInfoFindHeight = 795;
constexpr int kInfoFindGap = 30;
constexpr int kMaskClearWidth = 915;
constexpr int kMaskClearInset = 60;
constexpr int kMaskClearTop = 30;      // inside the pattern's viewport
constexpr int kRefTextTop = 960;
constexpr int kFindInRefsHeight = 285;
constexpr int kFindInRefsGap = 5;

// Splitter bounds.
constexpr int kColumnMinimum = 200;        // either column, from the window's edge
// When the splitter lies above the editor's top, it is pushed down to this far below it.
constexpr int kBelowEditToolbar = 50;
// Kept clear between the splitter and the status bar, on top of the splitter's own thickness.
constexpr int kAboveStatusBar = 200;
constexpr int kTreeMinimum = 290;
constexpr int kAboveListToolbar = 100;
// Used only by minimumInner; a layout pass lets the reference text shrink to zero.
constexpr int kRefTextMinimum = 900;

// An unset field stays unset, so after conversion it still means "keep the control's value".
std::optional<int> pixelsOf(std::optional<int> twips)
{
    if (!twips)
        return std::nullopt;
    return twipsToPixels(*twips);
}

// A control refuses a negative size; a pane the window has no room for
// gets none.
int size(int twips)
{
    return qMax(0, twips);
}

// One layout pass: each step reads what the earlier steps have set.
class LayoutPass
{
public:
    // The splitters are copied so that clamping changes only the result; m_in is a reference, so
    // the input must outlive the pass.
    explicit LayoutPass(const PaneLayoutInput &input) : m_in(input)
    {
        m_layout.splitters = input.splitters;
    }

    // The order matters: clamping needs the editor's top and the page height from
    // measureFixedRows, the right column needs the clamped dragVLeft, and the pages need the page
    // width that placeLeftColumn sets.
    PaneLayout run()
    {
        measureFixedRows();
        clampSplitters();
        // For example, with dragVLeft 3000 and an inner width of 12000, the right column starts at
        // 3075 and is 12000 - (3075 + 80) = 8845 wide.
        m_rightLeft = m_layout.splitters.dragVLeft + kSplitterThickness;
        m_rightWidth = m_in.inner.width() - (m_rightLeft + kMargin);
        placeBands();
        placeLeftColumn();
        placeRightColumn();
        placeSplitters();
        // Moving out empties m_layout, so each pass runs only once.
        return std::move(m_layout);
    }

private:
    // The tab strip, the player, the title and the editor toolbar stack
    // below the main toolbar; the tab strip's height is known before any
    // splitter.
    void measureFixedRows()
    {
        m_tabTop = m_in.mainToolbarHeight + kTabStripGap;
        m_titleTop = m_tabTop + kPlayerHeight;
        m_editToolbarTop = m_titleTop + kTitleHeight;
        m_editorTop = m_editToolbarTop + m_in.editToolbarHeight;
        // For example, with an inner height of 9000, a main toolbar of 400 and a status bar of
        // 300, the strip's top is 500 and its height is 9000 - 500 - 380 = 8120.
        m_tabHeight = size(m_in.inner.height() - m_tabTop - (m_in.statusBarHeight + kMargin));
        const QMargins &m = m_in.tabClientMargins;
        m_pageTop = m_tabTop + m.top();
        // The page width waits for placeLeftColumn, since it depends on dragVLeft.
        m_page.setHeight(size(m_tabHeight - m.top() - m.bottom()));
    }

    // The bounds come from this pass's places, never from where the last
    // pass or a maximised editor left the controls: one resize is enough.
    void clampSplitters()
    {
        Splitters &s = m_layout.splitters;
        const int statusBarTop = m_in.inner.height() - m_in.statusBarHeight;
        if (m_editorTop > s.dragHDTop)
            s.dragHDTop = m_editorTop + kBelowEditToolbar;
        // For example, with statusBarTop 8700, a splitter at 8600 is over the 8500 limit and moves
        // to 8700 - 75 - 200 = 8425.
        if (s.dragHDTop > statusBarTop - kAboveStatusBar)
            s.dragHDTop = statusBarTop - kSplitterThickness - kAboveStatusBar;
        // Room below it for the keyboard of edit mode and the score pane.
        const int keyboard = m_in.keyboardVisible ? m_in.keyboardHeight : 0;
        // This bound is applied last, so in a short window it wins over the push below the editor.
        // For example, with keyboard 1000 and score minimum 1500, the cap is 8700 - 2655 = 6045.
        s.dragHDTop = qMin(s.dragHDTop,
                           statusBarTop - (kSplitterThickness + keyboard + m_in.scorePaneMinimum + kMargin));

        // The minimum is tested after the maximum, so on a short page the tree keeps 290 even if
        // that passes the list toolbar's room.
        const int treeMaximum = m_page.height() - kListToolbarHeight - kAboveListToolbar;
        if (s.dragHGTop > treeMaximum)
            s.dragHGTop = treeMaximum;
        if (s.dragHGTop < kTreeMinimum)
            s.dragHGTop = kTreeMinimum;

        // In a window narrower than both columns' minimums the bounds
        // cross: left of the left bound still goes to it.
        const int leftBound = qMax(kColumnMinimum, kTabStripLeft + m_in.leftColumnMinimum);
        const int width = m_in.inner.width();
        // For example, with width 10000 and a right column minimum of 4000, rightBound is
        // min(9800, 5845) = 5845.
        const int rightBound =
            qMin(width - kColumnMinimum, width - (kSplitterThickness + m_in.rightColumnMinimum + kMargin));
        if (s.dragVLeft < leftBound)
            s.dragVLeft = leftBound;
        else if (s.dragVLeft > rightBound)
            s.dragVLeft = rightBound;
    }

    void placeBands()
    {
        const int width = m_in.inner.width();
        // Only the left, top and width are set; each band keeps its own height unless one is
        // given.
        place("pic_Progress", {0, 0, width, {}});
        place("ProgB", {kProgressBarLeft, {}, size(width - (kProgressBarLeft + kProgressBarRightGap)), {}});
        // The warning band spans the outer width rather than the inner one.
        place("pic_Warning", {0, 0, m_in.outerWidth, kWarningHeight});
    }

    void placeLeftColumn()
    {
        // The strip runs from its left edge up to the splitter, so dragVLeft 3000 gives 2920.
        const int tabWidth = size(m_layout.splitters.dragVLeft - kTabStripLeft);
        place("ongl_G", {kTabStripLeft, m_tabTop, tabWidth, m_tabHeight});
        const QMargins &m = m_in.tabClientMargins;
        m_page.setWidth(size(tabWidth - m.left() - m.right()));
        // All three pages get the same rectangle, the tab strip's client area.
        for (const char *page : {"pic_explor", "pic_search", "pic_Ref"})
            place(page, {kTabStripLeft + m.left(), m_pageTop, m_page.width(), m_page.height()});
        placeLibraryPage();
        placeSearchPage();
        placeReferencePage();
    }

    void placeLibraryPage()
    {
        // In page coordinates, the tree takes the splitter's height. For example, dragHGTop 3000
        // puts the list toolbar at 3075 and the list at 3330, and the list fills the rest.
        const int treeHeight = m_layout.splitters.dragHGTop;
        const int listToolbarTop = treeHeight + kSplitterThickness;
        const int listTop = listToolbarTop + kListToolbarHeight;
        place("tr_ABC", {0, 0, m_page.width(), treeHeight});
        place("tb_lstSet", {0, listToolbarTop, m_page.width(), kListToolbarHeight});
        place("lst_set", {0, listTop, m_page.width(), size(m_page.height() - listTop)});
    }

    void placeSearchPage()
    {
        const int patternTop = m_in.patternTop;
        // The viewport leaves room for the vertical bar to its right and, below it, for the
        // horizontal bar, the gap and the information label.
        const QSize viewport(size(m_page.width() - kScrollBarThickness),
                             size(m_page.height() - (patternTop + kScrollBarThickness + kInfoFindHeight + kInfoFindGap)));
        const int belowViewport = patternTop + viewport.height();
        place("pic_pattern", {{}, patternTop, viewport.width(), viewport.height()});
        place("scr_patternV", {viewport.width(), {}, kScrollBarThickness, viewport.height()});
        place("scr_patternH", {{}, belowViewport, viewport.width(), kScrollBarThickness});
        place("lab_infoFind", {{}, belowViewport + kScrollBarThickness + kInfoFindGap, m_page.width(), kInfoFindHeight});
        place("bt_mskClear", {viewport.width() - (kMaskClearWidth + kMaskClearInset), patternTop + kMaskClearTop,
                              kMaskClearWidth, {}});
        // A frame narrower than its viewport does not scroll, rather than scroll backwards.
        m_layout.patternScrollH = {size(m_in.patternFrame.width() - viewport.width()), viewport.width()};
        m_layout.patternScrollV = {size(m_in.patternFrame.height() - viewport.height()), viewport.height()};
    }

    void placeReferencePage()
    {
        // The text fills the page below its fixed top, less the find row, which sits 5 below the
        // text.
        const int textHeight = size(m_page.height() - (kRefTextTop + kFindInRefsHeight));
        const int findTop = kRefTextTop + textHeight + kFindInRefsGap;
        place("txt_Ref", {{}, kRefTextTop, m_page.width(), textHeight});
        // The find box keeps its left and width, and the button keeps everything but its top.
        place("txt_findInRefs", {{}, findTop, {}, kFindInRefsHeight});
        place("bt_findInRefs", {{}, findTop, {}, {}});
    }

    void placeRightColumn()
    {
        const int x = m_rightLeft;
        const int width = size(m_rightWidth);
        place("pic_Player", {x, m_tabTop, width, kPlayerHeight});
        // The title is centred over the column.
        place("lab_ttr", {x, m_titleTop, width, kTitleHeight});
        // The drone and the mix sit at the left of the title row, the mix just past the drone's
        // width, each keeping its size.
        place("pic_drone", {x, m_titleTop, {}, {}});
        place("pic_Mix", {x + m_in.droneWidth, m_titleTop, {}, {}});
        placeEditor();

        const int belowSplitter = m_layout.splitters.dragHDTop + kSplitterThickness;
        // When the keyboard is hidden, the score starts right below the splitter and pic_clavier
        // keeps its own top.
        const int scoreTop = m_in.keyboardVisible ? belowSplitter + m_in.keyboardHeight : belowSplitter;
        const std::optional<int> keyboardTop = m_in.keyboardVisible ? std::optional(belowSplitter) : std::nullopt;
        place("pic_clavier", {x, keyboardTop, width, {}});
        // Only the width of tb_editTools follows the column.
        place("tb_editTools", {{}, {}, width, {}});
        // For example, with inner height 9000, status bar 300 and scoreTop 6000, the pane is 9000
        // - 6380 = 2620 high.
        const QSize scorePane(width, size(m_in.inner.height() - (m_in.statusBarHeight + scoreTop + kMargin)));
        place("pic_Mus", {x, scoreTop, scorePane.width(), scorePane.height()});
        placeScorePane(scorePane);
    }

    void placeEditor()
    {
        const int x = m_rightLeft;
        const int width = size(m_rightWidth);
        // The editor reaches down to the splitter and gets no height if the splitter was clamped
        // above the editor's top.
        const int editorHeight = size(m_layout.splitters.dragHDTop - m_editorTop);
        place("tb_edit", {x, m_editToolbarTop, width, m_in.editToolbarHeight});
        // Its left is the width less the inset, with no column offset added.
        place("bt_editMax", {width - kRightButtonInset, kEditMaxButton.top(), kEditMaxButton.width(), kEditMaxButton.height()});
        place("pic_Lignes", {x, m_editorTop, kGutterWidth, editorHeight});
        // The editor starts right of the 495-twip line-number gutter and takes the rest of the
        // column.
        place("txt_ABC", {x + kGutterWidth, m_editorTop, size(width - kGutterWidth), editorHeight});
    }

    // In the coordinates of pic_Mus.
    void placeScorePane(const QSize &pane)
    {
        const int scrollInset = kScrollBarThickness + kScrollBarInset;
        // The tools strip is as wide as the screen, not the pane.
        place("lab_MusTools", {0, 0, m_in.screen.width(), kScoreToolsHeight});
        // Both bars stop 315 twips short of the pane's bottom and right edges.
        place("scr_musH", {{}, pane.height() - scrollInset, size(pane.width() - scrollInset), kScrollBarThickness});
        place("scr_musV", {pane.width() - scrollInset, kScoreToolsHeight, kScrollBarThickness,
                           size(pane.height() - (kScoreToolsHeight + scrollInset))});
        // The list's right edge lines up with tabsCheckRight.
        place("lst_Tabs", {m_in.tabsCheckRight - m_in.tabsListWidth, kScoreToolsHeight, {}, {}});
        place("img_fullScrn", {pane.width() - kRightButtonInset, kFullScreenImage.top(),
                               kFullScreenImage.width(), kFullScreenImage.height()});
    }

    // Each splitter spans far beyond its column, so whatever the layout it
    // shows in the gap between the panes that lie over it.
    void placeSplitters()
    {
        const Splitters &s = m_layout.splitters;
        const QSize &screen = m_in.screen;
        // For example, a screen 12000 high gives a bar from -12000 that is 36000 tall.
        place("lab_dragV", {s.dragVLeft, -screen.height(), kSplitterThickness, 3 * screen.height()});
        place("lab_dragHD", {-screen.width(), s.dragHDTop, 3 * screen.width(), kSplitterThickness});
        place("lab_dragHG", {-screen.width(), s.dragHGTop, 3 * screen.width(), kSplitterThickness});
    }

    void place(const QString &control, const ControlPlacement &placement)
    {
        // Placing a name again replaces its earlier placement.
        m_layout.placements.insert(control, placement);
    }

    const PaneLayoutInput &m_in;
    PaneLayout m_layout;
    int m_tabTop = 0;
    int m_tabHeight = 0;
    int m_pageTop = 0;
    int m_titleTop = 0;
    int m_editToolbarTop = 0;
    int m_editorTop = 0;
    QSize m_page;  // the tab strip's client area, shared by its three pages
    // The right column's left edge, just past the vertical splitter.
    int m_rightLeft = 0;
    int m_rightWidth = 0;
};

} // namespace

ControlPlacement ControlPlacement::inPixels() const
{
    return {pixelsOf(left), pixelsOf(top), pixelsOf(width), pixelsOf(height)};
}

QRect ControlPlacement::appliedTo(const QRect &geometry) const
{
    // Unset fields take the given geometry's values. For example, {left 100, rest unset} applied
    // to (5, 6, 70, 80) gives (100, 6, 70, 80).
    return QRect(left.value_or(geometry.x()), top.value_or(geometry.y()),
                 width.value_or(geometry.width()), height.value_or(geometry.height()));
}

std::optional<PaneLayout> PaneLayout::compute(const PaneLayoutInput &input)
{
    // A minimised window gets no layout, so its controls keep their geometry.
    if (input.minimized)
        return std::nullopt;
    return LayoutPass(input).run();
}

QSize PaneLayout::minimumInner(const PaneLayoutInput &in)
{
    // For example, left and right minimums of 3000 and 4000 give 80 + 3000 + 75 + 4000 + 80 =
    // 7235.
    const int width = kTabStripLeft + in.leftColumnMinimum + kSplitterThickness + in.rightColumnMinimum + kMargin;
    const int libraryPage = kTreeMinimum + kSplitterThickness + kListToolbarHeight + kAboveListToolbar;
    const int searchPage = in.patternTop + 2 * kScrollBarThickness + kInfoFindHeight + kInfoFindGap;
    const int referencePage = kRefTextTop + kRefTextMinimum + kFindInRefsHeight;
    // The strip must hold the tallest of its three pages.
    const int page = std::max({libraryPage, searchPage, referencePage});
    const int leftColumn = kTabStripGap + in.tabClientMargins.top() + page + in.tabClientMargins.bottom();
    // keyboardFullHeight is counted whether or not the keyboard is shown, so the minimum still
    // fits once the keyboard appears.
    const int rightColumn = kTabStripGap + kPlayerHeight + kTitleHeight + in.editToolbarHeight + in.editorMinimum
                            + kSplitterThickness + in.keyboardFullHeight + in.scorePaneMinimum;
    // The height is the taller of the two columns, between the main toolbar and the margin plus
    // status bar.
    const int height = in.mainToolbarHeight + std::max(leftColumn, rightColumn) + kMargin + in.statusBarHeight;
    return {width, height};
}
