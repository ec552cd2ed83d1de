#pragma once

#include "core/result.h"

// Where MIDI channel messages go: the software synth, or a recorder in tests.
// Channels 0-15 belong to the MIDI file player alone; 16-31 to the live
// outputs (drone, on-screen keyboard, metronome). Keys, velocities, programs
// and controller values are 0-127; a pitch bend is 0-16383, 8192 centred.
class SynthSink
{
public:
    static constexpr int kChannelCount = 32;
    static constexpr int kPlayerChannelCount = 16;

    virtual ~SynthSink() = default;

    virtual void noteOn(int channel, int key, int velocity) = 0;
    virtual void noteOff(int channel, int key) = 0;
    virtual void programChange(int channel, int program) = 0;
    // The bank the channel's next program change chooses from; 128 is the
    // General MIDI drum kits.
    virtual void bankSelect(int channel, int bank) = 0;
    virtual void controlChange(int channel, int controller, int value) = 0;
    virtual void pitchBend(int channel, int value) = 0;
    // Releases the channel's notes as note-offs would.
    virtual void allNotesOff(int channel) = 0;
    // Cuts the channel's sound at once, release tails included.
    virtual void allSoundsOff(int channel) = 0;

    // Waits until the sink can sound; fails when it never will.
    virtual Status waitUntilReady() const { return {}; }
};
