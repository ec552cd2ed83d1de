#pragma once

#include <QtGlobal>

class SynthSink;

// A MIDI output for the drone, the on-screen keyboard and the metronome,
// in place of a Windows MIDI output handle. Channel c of its messages sounds
// on the synth's channel 16 + c, so it never touches the file player's
// channels; its channel 9 plays the drum kit, as on a General MIDI device.
// Destroy it before the synth.
class MidiOut
{
public:
    explicit MidiOut(SynthSink &synth) : m_synth(synth) {}
    ~MidiOut() { close(); }

    MidiOut(const MidiOut &) = delete;
    MidiOut &operator=(const MidiOut &) = delete;

    // A short message packed as for midiOutShortMsg: status byte lowest,
    // then the two data bytes. False when it is not a note, controller,
    // program or pitch-bend message, which nothing here sends.
    bool sendShortMessage(quint32 message);

    // Silences every channel the output has sent to: notes, release tails
    // and the hold pedal. The output stays usable.
    void close();

private:
    static constexpr int kFirstChannel = 16;

    SynthSink &m_synth;
    quint16 m_usedChannels = 0;   // one bit a channel
};
