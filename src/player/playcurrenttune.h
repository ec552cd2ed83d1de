#pragma once

// Plays the current tune, or stops the playing when a tune plays (Ctrl+P in
// the editor).
void playOrStopCurrentTune();
