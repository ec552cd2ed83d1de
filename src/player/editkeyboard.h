#pragma once

// What editing a tune asks of playback: the on-screen keyboard's output and
// the player.

// Opens the on-screen keyboard's MIDI output; 0, or the code for the MIDI
// error box.
int openEditKeyboardOutput();
// Silences and closes it; closing a closed output does nothing.
void closeEditKeyboardOutput();
// Stops the player when it has been used in this run.
void stopPlayer();
