/*
 * Forwards the editor's play shortcut to the registered main player, and does nothing when there
 * is none.
 */
#include "player/playcurrenttune.h"

#include "player/playercontroller.h"

void playOrStopCurrentTune()
{
    if (PlayerController *player = mainPlayer())
        player->mnu_playTune_Click();
}
