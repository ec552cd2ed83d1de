#include "player/playcurrenttune.h"

// The player fills this in; until then Ctrl+P does nothing.
void playOrStopCurrentTune() {}
