/*
 * Places the search panel's header-field rows and the voice-mixer rows in twips, each row one
 * fixed height below the one before.
 */
#include "mainwindow/searchrowlayout.h"

#include "search/searchcriteria.h"

namespace SearchRowLayout {

namespace {

constexpr int kFirstBoxTop = 1440;
constexpr int kBoxLeft = 300;
constexpr int kLabelLeft = 60;
constexpr int kDescriptionLeft = 3300;
constexpr int kLabelDrop = 30;
constexpr int kLastRowShift = 500;

} // namespace

QString caption(int row)
{
    return searchRowPrefix(row);
}

Row row(int index)
{
    // Row 32 gets the shift: its top is 1440 + 285 × 32 = 10560 and its box stands at x 800.
    const int shift = index == kRowCount - 1 ? kLastRowShift : 0;
    const int top = kFirstBoxTop + kBoxHeight * index;
    return {QPoint(kBoxLeft + shift, top), QPoint(kLabelLeft, top + kLabelDrop),
            QPoint(kDescriptionLeft + shift, top + kLabelDrop)};
}

int frameHeight()
{
    return row(kRowCount - 1).box.y() + 700;
}

} // namespace SearchRowLayout

namespace MixerLayout {

int rowTop(int row)
{
    return 240 + kRowHeight * row;
}

int panelHeight()
{
    // Row 16 starts at 240 + 255 × 16 = 4320, so the panel is 4320 + 255 + 100 = 4675 high.
    return rowTop(kRowCount - 1) + kRowHeight + 100;
}

} // namespace MixerLayout
