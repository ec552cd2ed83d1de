#pragma once

#include "core/result.h"

#include <QtGlobal>

class SynthSink;

// A MIDI output as the drone and the on-screen keyboard use one, in place of
// a Windows MIDI output handle; an interface so that tests can record what
// is sent. The codes are those the MIDI error box describes.
class MidiOutDevice
{
public:
    static constexpr int kNoError = 0;
    static constexpr int kNoDevice = 2;        // no output can be made
    static constexpr int kNotOpen = 5;
    static constexpr int kInvalidMessage = 11;

    virtual ~MidiOutDevice() = default;

    virtual int open() = 0;
    // A short message packed as for midiOutShortMsg: status byte lowest,
    // then the two data bytes.
    virtual int sendShortMessage(quint32 message) = 0;
    // Silences what the output sounded and closes it; closing a closed
    // output does nothing.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

// The output on the software synth. Channel c of its messages sounds on the
// synth's channel 16 + c, so it never touches the file player's channels;
// its channel 9 plays the drum kit, as on a General MIDI device.
// Destroy it before the synth.
class MidiOut : public MidiOutDevice
{
public:
    explicit MidiOut(SynthSink &synth) : m_synth(synth) {}
    ~MidiOut() override { close(); }

    MidiOut(const MidiOut &) = delete;
    MidiOut &operator=(const MidiOut &) = delete;

    // Waits for the synth's sound font; kNoDevice when it has none.
    int open() override;
    // kInvalidMessage for anything but a note, controller, program or
    // pitch-bend message, which nothing here sends.
    int sendShortMessage(quint32 message) override;
    // Stops every channel the output has sent to: notes, release tails and
    // the hold pedal, which a device closing would do.
    void close() override;
    bool isOpen() const override { return m_open; }

private:
    static constexpr int kFirstChannel = 16;

    SynthSink &m_synth;
    quint16 m_usedChannels = 0;   // one bit a channel
    bool m_open = false;
};
