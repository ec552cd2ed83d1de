/*
 * Builds the ordered rows of control states that edit mode applies when it is entered and left.
 * entering() and leaving() mostly mirror each other: the frozen menus, the edit buttons and the
 * next/previous buttons are shared lists flipped with addAll. The tune-only rows are added only on
 * entering a tune, yet leaving undoes them every time. The view applies rows in order, so a later
 * row for the same control and property wins.
 */
#include "editor/editmodecontrols.h"

namespace {

using Property = ControlState::Property;

// Menus and the main toolbar, disabled while editing and enabled again on leaving.
const QStringList kFrozenWhileEditing = {
    QStringLiteral("mnu_Fichier"),     QStringLiteral("mnu_New"),
    QStringLiteral("mnu_Morceau"),     QStringLiteral("mnu_fileTools(0)"),
    QStringLiteral("mnu_toExtras(0)"), QStringLiteral("tb_main"),
    QStringLiteral("mnu_Import"),
};

// The three edit-mode buttons of tb_edit, shown on entering and hidden on leaving; abcedit gets
// the opposite rows separately.
const QStringList kEditButtons = {
    QStringLiteral("tb_edit:ok"), QStringLiteral("tb_edit:cancel"), QStringLiteral("tb_edit:domodel"),
};

const QStringList kNextPrevious = {
    QStringLiteral("bt_playNextPrev(0)"), QStringLiteral("bt_playNextPrev(1)"),
};

// Appends one row per control, each with the same property and value, in the list's order.
void addAll(QList<ControlState> &rows, const QStringList &controls, Property property, bool value)
{
    for (const QString &control : controls)
        rows.append({control, property, value});
}

QList<ControlState> tuneControlsOnEntering()
{
    // The line check boxes are unticked before they are shown, so a tune's edit mode starts with
    // both clear.
    return {
        {QStringLiteral("chk_Bourdon"), Property::Checked, false},
        {QStringLiteral("chk_OneLine(0)"), Property::Checked, false},
        {QStringLiteral("chk_OneLine(1)"), Property::Checked, false},
        {QStringLiteral("chk_OneLine(0)"), Property::Visible, true},
        {QStringLiteral("chk_OneLine(1)"), Property::Visible, true},
        {QStringLiteral("pic_clavier"), Property::Visible, true},
        {QStringLiteral("mnu_fileTools(1)"), Property::Enabled, true},
        {QStringLiteral("chk_pauseScore"), Property::Visible, true},
    };
}

} // namespace

namespace EditModeControls {

QList<ControlState> entering(bool isTune)
{
    QList<ControlState> rows{{QStringLiteral("tm_Lignes"), Property::Enabled, true}};
    if (isTune)
        rows += tuneControlsOnEntering();
    rows += {
        {QStringLiteral("pic_explor"), Property::Enabled, false},
        {QStringLiteral("tr_ABC"), Property::NoDropPointer, true},
        {QStringLiteral("pic_Warning"), Property::Visible, true},
    };
    addAll(rows, kFrozenWhileEditing, Property::Enabled, false);
    addAll(rows, kEditButtons, Property::Visible, true);
    rows += {
        {QStringLiteral("lst_Mdl"), Property::Visible, true},
        {QStringLiteral("tb_edit:abcedit"), Property::Visible, false},
        {QStringLiteral("bt_undo"), Property::Enabled, false},
    };
    addAll(rows, kNextPrevious, Property::Enabled, false);
    return rows;
}

QList<ControlState> leaving()
{
    // These tune controls are hidden and unticked whether a tune or a header was edited, so
    // leaving() needs no isTune.
    QList<ControlState> rows{
        {QStringLiteral("pic_explor"), Property::Enabled, true},
        {QStringLiteral("tr_ABC"), Property::NoDropPointer, false},
        {QStringLiteral("pic_Warning"), Property::Visible, false},
        {QStringLiteral("chk_OneLine(0)"), Property::Visible, false},
        {QStringLiteral("chk_OneLine(1)"), Property::Visible, false},
        {QStringLiteral("chk_OneLine(0)"), Property::Checked, false},
        {QStringLiteral("chk_OneLine(1)"), Property::Checked, false},
        {QStringLiteral("lst_armure"), Property::Visible, false},
        {QStringLiteral("pic_clavier"), Property::Visible, false},
    };
    addAll(rows, kFrozenWhileEditing, Property::Enabled, true);
    rows += {
        {QStringLiteral("mnu_fileTools(1)"), Property::Enabled, false},
        {QStringLiteral("chk_pauseScore"), Property::Checked, false},
        {QStringLiteral("chk_pauseScore"), Property::Visible, false},
    };
    addAll(rows, kEditButtons, Property::Visible, false);
    rows += {
        {QStringLiteral("lst_Mdl"), Property::Visible, false},
        {QStringLiteral("tb_edit:abcedit"), Property::Visible, true},
        {QStringLiteral("tm_Lignes"), Property::Enabled, false},
    };
    addAll(rows, kNextPrevious, Property::Enabled, true);
    return rows;
}

} // namespace EditModeControls
