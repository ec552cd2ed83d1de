#include "player/editkeyboard.h"

// Filled by the player and the on-screen keyboard.

Status openEditKeyboardOutput()
{
    return {};
}

void closeEditKeyboardOutput()
{
}

void stopPlayer()
{
}
