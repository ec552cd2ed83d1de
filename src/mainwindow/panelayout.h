#pragma once

#include <QHash>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// Where the three splitters of the main window stand, in twips: the left of
// lab_dragV and the top of lab_dragHD in window coordinates, the top of
// lab_dragHG in the coordinates of the library page pic_explor.
struct Splitters
{
    int dragVLeft = 0;
    int dragHDTop = 0;
    int dragHGTop = 0;

    friend bool operator==(const Splitters &, const Splitters &) = default;
};

// What the layout pass sets of one control, in twips relative to its
// container; an unset value is one the pass leaves as it is.
struct ControlPlacement
{
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;

    ControlPlacement inPixels() const;
    // The geometry with the placed values put in, the others kept.
    QRect appliedTo(const QRect &geometry) const;

    friend bool operator==(const ControlPlacement &, const ControlPlacement &) = default;
};

// A scroll bar whose minimum is 0.
struct ScrollRange
{
    int maximum = 0;
    int pageStep = 0;

    friend bool operator==(const ScrollRange &, const ScrollRange &) = default;
};

// Everything the layout pass reads, in twips.
struct PaneLayoutInput
{
    bool minimized = false;
    QSize inner;                 // the window's client area
    int outerWidth = 0;          // the window with its frame
    QSize screen;                // the splitters span three screens
    // tb_main and stBar where they lie in the client area, along its top and
    // bottom; 0 for a window that keeps them outside its client area.
    int mainToolbarHeight = 0;
    int statusBarHeight = 0;
    int editToolbarHeight = 0;   // tb_edit, as tall as its buttons
    QMargins tabClientMargins;   // ongl_G's tabs and border around its client area
    bool keyboardVisible = false;  // pic_clavier: shown exactly in edit mode
    int keyboardHeight = 0;
    int droneWidth = 0;          // pic_drone; the mixer sits to its right
    QSize patternFrame;          // fr_pattern, scrolled inside pic_pattern
    int tabsCheckRight = 0;      // right edge of chk_tabs in pic_Mus
    int tabsListWidth = 0;       // lst_Tabs drops down under chk_tabs, right-aligned
    int patternTop = 1860;       // pic_pattern, below the search page's fixed controls
    Splitters splitters;         // as stored or as the last drop left them

    // What the panes need to show their controls without overlap; each 0
    // leaves the splitter bounds as they are without it.
    int leftColumnMinimum = 0;   // width of ongl_G
    int rightColumnMinimum = 0;  // width of the right column
    int editorMinimum = 0;       // height of txt_ABC
    int keyboardFullHeight = 0;  // pic_clavier with its keys shown
    int scorePaneMinimum = 0;    // height of pic_Mus
};

// The layout pass of the main window: keeps each splitter inside its bounds,
// then places every pane and the controls inside the panes around them. The
// columns share the width: a narrowing window takes it from the right column
// down to its minimum, then from the left one down to its own.
// Controls are named as the window's members (and their object names). The
// window itself shows the enlarge picture on bt_editMax and img_fullScrn and
// keeps the editor's selection in view once the places are applied.
struct PaneLayout
{
    // Nothing for a minimised window: it is laid out when restored.
    static std::optional<PaneLayout> compute(const PaneLayoutInput &input);
    // The smallest client area at which every pane gets its minimum, in
    // edit mode with the keys shown too; the window's size plays no part.
    static QSize minimumInner(const PaneLayoutInput &input);

    // Empty when the pass does not place that control.
    ControlPlacement placement(const QString &control) const { return placements.value(control); }

    Splitters splitters;  // brought into their bounds
    QHash<QString, ControlPlacement> placements;
    ScrollRange patternScrollH;  // scr_patternH over fr_pattern's width
    ScrollRange patternScrollV;  // scr_patternV over fr_pattern's height
};
