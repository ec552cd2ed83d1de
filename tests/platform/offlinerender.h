#pragma once

#include <functional>

class SoftSynth;

// Renders a synth made with the Offline output, faster than real time;
// players advance by the rendered time.

// Renders that many seconds; returns the RMS level of the sound.
double renderSeconds(SoftSynth &synth, double seconds);

// Renders in blocks of 10 ms until `done` holds or the time is up; returns
// whether it held.
bool renderUntil(SoftSynth &synth, double maxSeconds, const std::function<bool()> &done);
