/*
 * Maps a key phase, key and modifiers to a shortcut through a fixed table of ten rows, searched in
 * order; a key with no row gives the default Shortcut, with no action and not swallowed.
 */
#include "mainwindow/shortcuttable.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {
struct ShortcutRow
{
    KeyPhase phase;
    int key;
    // Unset matches any modifiers, so Shift+F5 still means EditOrValidate.
    std::optional<Qt::KeyboardModifiers> modifiers;   // none: any
    ShortcutAction action;
    bool swallowed;
};

constexpr auto kAny = std::nullopt;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

// Each phase and key pair appears once, so at most one row matches and the order of the rows does
// not matter.
const std::array<ShortcutRow, 10> kShortcuts = {{
    {KeyPhase::Press, Qt::Key_F5, kAny, ShortcutAction::EditOrValidate, false},
    {KeyPhase::Press, Qt::Key_Escape, kAny, ShortcutAction::CancelEdit, false},
    {KeyPhase::Press, Qt::Key_R, kCtrl, ShortcutAction::ShowScoreNow, true},
    {KeyPhase::Press, Qt::Key_F11, kAlt, ShortcutAction::ReceiveHandOff, false},
    {KeyPhase::Release, Qt::Key_F10, kAny, ShortcutAction::ToggleFullScreen, false},
    {KeyPhase::Release, Qt::Key_W, kCtrl, ShortcutAction::ToggleEditorMax, false},
    {KeyPhase::Release, Qt::Key_Right, kAlt, ShortcutAction::TempoUp, false},
    {KeyPhase::Release, Qt::Key_Left, kAlt, ShortcutAction::TempoDown, false},
    {KeyPhase::Release, Qt::Key_Up, kAlt, ShortcutAction::VolumeUp, false},
    {KeyPhase::Release, Qt::Key_Down, kAlt, ShortcutAction::VolumeDown, false},
}};

bool matches(const ShortcutRow &row, KeyPhase phase, int key, Qt::KeyboardModifiers modifiers)
{
    // Other modifiers, such as Meta or Qt's keypad flag, are masked out before the exact
    // comparison: Ctrl+Shift+R gives Ctrl|Shift, which differs from Ctrl, so it finds no row.
    const Qt::KeyboardModifiers mask = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return row.phase == phase && row.key == key && (!row.modifiers || *row.modifiers == (modifiers & mask));
}
} // namespace

Shortcut shortcutFor(KeyPhase phase, int key, Qt::KeyboardModifiers modifiers)
{
    const auto row = std::find_if(kShortcuts.begin(), kShortcuts.end(), [&](const ShortcutRow &candidate) {
        return matches(candidate, phase, key, modifiers);
    });
    return row == kShortcuts.end() ? Shortcut{} : Shortcut{row->action, row->swallowed};
}
