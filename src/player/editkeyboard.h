#pragma once

#include "app/result.h"

// What editing a tune asks of playback: the on-screen keyboard's output and
// the player.

// Opens the on-screen keyboard's MIDI output; fails with the reason.
Status openEditKeyboardOutput();
// Closes it; closing a closed output does nothing.
void closeEditKeyboardOutput();
// Stops the player when it has been used in this run.
void stopPlayer();
