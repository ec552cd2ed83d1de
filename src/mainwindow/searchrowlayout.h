#pragma once

#include <QPoint>
#include <QString>

// The 33 header-field rows of the search panel, in twips inside the
// pattern frame. Row 32 (%%MIDI) is set 500 twips further right for its
// longer caption.
namespace SearchRowLayout {

constexpr int kRowCount = 33;
constexpr int kBoxWidth = 2955;
constexpr int kBoxHeight = 285;
constexpr int kFrameWidth = 6500;

// "%", "A:" … "Z:", "m:", "r:", "s:", "u:", "w:", "%%MIDI": the line prefix
// that the row searches.
QString caption(int row);

struct Row
{
    QPoint box;          // the criterion box txt_Chp
    QPoint label;        // the caption lab_chp
    QPoint description;  // lab_ChpDescr
};

Row row(int index);

// The height of the frame holding every row.
int frameHeight();

} // namespace SearchRowLayout

// The 17 voice-mixer rows, in twips inside the mixer panel.
namespace MixerLayout {

constexpr int kRowCount = 17;
constexpr int kSliderLeft = 60;
constexpr int kSliderWidth = 1575;
constexpr int kRowHeight = 255;
constexpr int kLabelLeft = 1680;

int rowTop(int row);
// The panel's height: below the last label, plus a margin of 100.
int panelHeight();

} // namespace MixerLayout
