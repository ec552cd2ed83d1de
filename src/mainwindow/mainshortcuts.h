#pragma once

#include "mainwindow/shortcutdispatcher.h"

class f_main;

// The main window's side of its shortcuts: each runs the handler the key
// stands for, through the window's own controls.
class MainShortcuts : public ShortcutHandlers
{
public:
    explicit MainShortcuts(f_main &window);

    // F5: "abcedit" when it can be used, else "ok" when it can.
    void editOrValidate() override;
    // Esc: "cancel" whenever it is shown.
    void cancelEdit() override;
    void showScoreNow() override;
    // Alt+F11: the path on the clipboard, which stays as it is.
    void receiveHandOff() override;
    void toggleFullScreen() override;
    void toggleEditorMax() override;
    void stepTempo(int delta) override;
    void stepVolume(int delta) override;

private:
    // The tempo (0) or volume (1) box takes the focus and its value moves by
    // delta; the player takes the new value as if it had been typed.
    void stepBox(int index, int delta);

    f_main &m_window;
};
