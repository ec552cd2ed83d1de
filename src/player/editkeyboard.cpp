#include "player/editkeyboard.h"

#include "player/playercontroller.h"

// The keyboard's output is filled in by the on-screen keyboard.

Status openEditKeyboardOutput()
{
    return {};
}

void closeEditKeyboardOutput()
{
}

void stopPlayer()
{
    PlayerController *player = mainPlayer();
    if (player && player->hasPerformance())
        player->bt_Midi_Click(2, true);
}
