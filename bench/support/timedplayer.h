// A synth behind a MIDI transport, timed from play to the first note-on it
// sounds: what the play benchmarks measure.
#pragma once

#include "forwardingsink.h"
#include "platform/miditransport.h"
#include "platform/softsynth.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

// Passes everything on to the synth and notes when the first note-on came.
class FirstNoteStopwatch : public ForwardingSink
{
public:
    using Clock = std::chrono::steady_clock;

    using ForwardingSink::ForwardingSink;

    void start() { m_heard = false; }
    bool heard() const { return m_heard; }
    Clock::time_point heardAt() const { return m_heardAt; }

    void noteOn(int channel, int key, int velocity) override;

private:
    std::atomic<bool> m_heard = false;
    Clock::time_point m_heardAt;
};

class TimedPlayer
{
public:
    // Starts the play through the transport; false when it could not.
    using Play = std::function<bool(MidiTransport &)>;

    // Prints the synth's audio warning, if any.
    TimedPlayer();

    Status waitUntilReady() const { return m_synth.waitUntilReady(); }
    // Milliseconds from each of `runs` plays to its first note-on, sorted;
    // empty, with the run named on stderr, when a run heard no note.
    std::vector<double> sortedTimesToFirstNote(int runs, const Play &play);

private:
    double timeToFirstNote(const Play &play);

    SoftSynth m_synth;
    FirstNoteStopwatch m_stopwatch{m_synth};
    MidiTransport m_transport{m_synth, m_stopwatch};
};
