#include "player/editkeyboard.h"

// Filled by the player, drone and keyboard.

Status openEditKeyboardOutput()
{
    return {};
}

void closeEditKeyboardOutput()
{
}

void switchDroneOff()
{
}

void stopPlayer()
{
}
