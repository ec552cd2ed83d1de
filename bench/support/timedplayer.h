// A synth behind a MIDI transport, timed from play to the first note-on it
// sounds: what the play benchmarks measure.
#pragma once

#include "platform/miditransport.h"
#include "platform/softsynth.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

// Passes everything on to the synth and notes when the first note-on came.
class FirstNoteStopwatch : public SynthSink
{
public:
    using Clock = std::chrono::steady_clock;

    explicit FirstNoteStopwatch(SynthSink &synth) : m_synth(synth) {}

    void start() { m_heard = false; }
    bool heard() const { return m_heard; }
    Clock::time_point heardAt() const { return m_heardAt; }

    void noteOn(int channel, int key, int velocity) override;
    void noteOff(int channel, int key) override { m_synth.noteOff(channel, key); }
    void programChange(int channel, int program) override { m_synth.programChange(channel, program); }
    void controlChange(int channel, int controller, int value) override { m_synth.controlChange(channel, controller, value); }
    void pitchBend(int channel, int value) override { m_synth.pitchBend(channel, value); }
    void allNotesOff(int channel) override { m_synth.allNotesOff(channel); }
    void allSoundsOff(int channel) override { m_synth.allSoundsOff(channel); }

private:
    SynthSink &m_synth;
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
