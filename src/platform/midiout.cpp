/*
 * Passes parsed short messages to the synth on channels shifted up by kFirstChannel, and marks in
 * a bitmask each channel that took one, so that close silences only those.
 */
#include "platform/midiout.h"

#include "platform/midimessage.h"
#include "platform/synthsink.h"

namespace {
constexpr int kResetAllControllers = 121;
} // namespace

int MidiOut::open()
{
    if (!m_synth.waitUntilReady())
        return kNoDevice;
    m_open = true;
    return kNoError;
}

int MidiOut::sendShortMessage(quint32 message)
{
    if (!m_open)
        return kNotOpen;
    const std::optional<MidiMessage> parsed = MidiMessage::fromShortMessage(message);
    if (!parsed || !sendToSink(m_synth, *parsed, kFirstChannel + parsed->channel))
        return kInvalidMessage;
    // Set only once the sink has taken the message: status 0x91 sets bit 1, which is synth channel
    // 17.
    m_usedChannels |= quint16(1u << parsed->channel);
    return kNoError;
}

void MidiOut::close()
{
    for (int channel = 0; channel < 16; ++channel) {
        if (!(m_usedChannels & (1u << channel)))
            continue;
        m_synth.allNotesOff(kFirstChannel + channel);
        m_synth.allSoundsOff(kFirstChannel + channel);
        // Controller 121 resets all controllers, the hold pedal included.
        m_synth.controlChange(kFirstChannel + channel, kResetAllControllers, 0);
    }
    m_usedChannels = 0;
    m_open = false;
}
