#pragma once

#include "player/metronome.h"

class SynthSink;

// The metronome's clicks on the synth's channel 17 with the General MIDI
// drum kit: the high wood block for the loud click, the low one for the
// soft. A click is one message, so that it leaves on time: the drum sounds
// out by itself. A silent tick sounds nothing.
class MetronomeClicks
{
public:
    static constexpr int kChannel = 17;
    static constexpr int kLoudKey = 76;   // high wood block
    static constexpr int kSoftKey = 77;   // low wood block

    explicit MetronomeClicks(SynthSink &synth) : m_synth(synth) {}
    ~MetronomeClicks() { silence(); }

    MetronomeClicks(const MetronomeClicks &) = delete;
    MetronomeClicks &operator=(const MetronomeClicks &) = delete;

    // May run on the metronome's timer thread.
    void play(Metronome::Click click);
    // Stops the channel's sound; the next click chooses the kit again.
    void silence();

private:
    SynthSink &m_synth;
    bool m_kitChosen = false;
};
