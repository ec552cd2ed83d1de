/*
 * Passes each SynthSink call unchanged to a wrapped synth that it holds by reference and does not
 * own, so that synth must outlive the sink. A subclass overrides only the calls it watches and
 * forwards them itself through the protected m_synth.
 */
#pragma once

#include "platform/synthsink.h"

// Passes every message on to the synth; a benchmark's sink overrides the
// messages it watches and passes them on itself.
class ForwardingSink : public SynthSink
{
public:
    explicit ForwardingSink(SynthSink &synth) : m_synth(synth) {}

    void noteOn(int channel, int key, int velocity) override { m_synth.noteOn(channel, key, velocity); }
    void noteOff(int channel, int key) override { m_synth.noteOff(channel, key); }
    void programChange(int channel, int program) override { m_synth.programChange(channel, program); }
    void bankSelect(int channel, int bank) override { m_synth.bankSelect(channel, bank); }
    void controlChange(int channel, int controller, int value) override { m_synth.controlChange(channel, controller, value); }
    void pitchBend(int channel, int value) override { m_synth.pitchBend(channel, value); }
    void allNotesOff(int channel) override { m_synth.allNotesOff(channel); }
    void allSoundsOff(int channel) override { m_synth.allSoundsOff(channel); }
    // Readiness is the wrapped synth's own, so the sink is ready exactly when the synth is.
    Status waitUntilReady() const override { return m_synth.waitUntilReady(); }

protected:
    SynthSink &m_synth;
};
