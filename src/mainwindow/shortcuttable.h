#pragma once

#include <Qt>

// What a key of the main window means wherever the focus is in it. The
// window sees every key before the focused control.
enum class ShortcutAction {
    None,
    EditOrValidate,     // F5: enter edit mode, or validate the edited tune
    CancelEdit,         // Esc
    ShowScoreNow,       // Ctrl+R, swallowed
    ReceiveHandOff,     // Alt+F11: open the file named on the clipboard
    ToggleFullScreen,   // F10 released
    ToggleEditorMax,    // Ctrl+W released
    TempoUp,            // Alt+Right released
    TempoDown,          // Alt+Left released
    VolumeUp,           // Alt+Up released
    VolumeDown,         // Alt+Down released
};

enum class KeyPhase { Press, Release };

struct Shortcut
{
    ShortcutAction action = ShortcutAction::None;
    bool swallowed = false;   // the focused control does not get the key
};

// The action of a key. Modifiers count as Shift, Ctrl and Alt only; a row
// that names some must match them exactly (Ctrl+Shift+R is not Ctrl+R).
// A plain arrow key keeps its meaning in the focused control.
Shortcut shortcutFor(KeyPhase phase, int key, Qt::KeyboardModifiers modifiers);

// The key that maximises the editor, named by bt_editMax's tooltip.
inline constexpr char kEditorMaxKeyText[] = "Ctrl+W";
