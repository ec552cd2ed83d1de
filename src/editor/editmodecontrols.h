#pragma once

#include <QList>
#include <QString>

// What edit mode shows, hides, enables, disables and ticks in the main
// window, as tables the window applies row by row. Controls are named as in
// the window ("tb_edit:ok" is the "ok" button of tb_edit; a timer's Enabled
// runs it; a disabled "tm_Lignes" also clears the gutter pic_Lignes).
struct ControlState
{
    enum class Property { Visible, Enabled, Checked, NoDropPointer };

    QString control;
    Property property;
    bool value;

    bool operator==(const ControlState &other) const = default;
};

namespace EditModeControls {

// Entering: for a tune also the keyboard, the line check boxes, the tune
// tools and the score pause, with the drone switched off.
QList<ControlState> entering(bool isTune);
// Leaving, after a tune or a header alike.
QList<ControlState> leaving();

} // namespace EditModeControls
