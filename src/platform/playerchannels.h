#pragma once

class SynthSink;

// The file player's channels 0-15 as a new performance finds them: silent,
// controllers reset, program 0, pitch bend centred, volume 100. The live
// outputs' channels 16-31 are never touched, so the drone and the keyboard
// sound on through a Play.
void resetPlayerChannels(SynthSink &sink);

// Stops every note of the file player's channels 0-15 at once.
void silencePlayerChannels(SynthSink &sink);
