#pragma once

class SoftSynth;

// The run's one synth, shared by the player, the drone, the keyboard and the
// metronome; made at the first call, which starts loading its sound font in
// the background. Whatever plays on it must be destroyed before the program's
// static objects are.
SoftSynth &playbackSynth();
