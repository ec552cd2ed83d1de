/*
 * Forwards the edit window's requests to the main keyboard and player, doing nothing when either
 * is absent; opening with no keyboard gives 0.
 */
#include "player/editkeyboard.h"

#include "player/keyboardcontroller.h"
#include "player/playercontroller.h"

int openEditKeyboardOutput()
{
    KeyboardController *keyboard = mainKeyboard();
    return keyboard ? keyboard->openOutput() : 0;
}

void closeEditKeyboardOutput()
{
    if (KeyboardController *keyboard = mainKeyboard())
        keyboard->closeOutput();
}

void stopPlayer()
{
    PlayerController *player = mainPlayer();
    if (player && player->hasPerformance())
        player->bt_Midi_Click(PlayerController::StopButton, true);
}
