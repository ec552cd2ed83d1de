#pragma once

#include "platform/midimessage.h"

#include <array>
#include <atomic>

class SynthSink;

// Carries the messages of a playing MIDI file to the player's channels,
// transposed. route() runs on the synth's audio thread; the transposition
// may be changed from any thread. One router serves one performance.
class PlaybackRouter
{
public:
    explicit PlaybackRouter(SynthSink &sink, int transposition = 0);

    void setTransposition(int semitones) { m_transposition = semitones; }

    // Sends the message to the sink; false for messages the sink does not
    // carry, which the caller passes on untouched. A note shifted outside
    // 0-127 is left out, its note-off with it.
    bool route(MidiMessage message);

private:
    static constexpr int kNoShift = -128;

    void startNote(int channel, int key, int velocity);
    void endNote(int channel, int key);
    int shiftFor(int channel) const;

    SynthSink &m_sink;
    std::atomic<int> m_transposition;
    // The shift each sounding note started with, so that its note-off ends
    // it even when the transposition changed in between.
    std::array<std::array<int, 128>, 16> m_shiftAtStart;
};
