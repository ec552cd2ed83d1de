#include "platform/midiout.h"

#include "platform/midimessage.h"
#include "platform/synthsink.h"

namespace {
constexpr int kResetAllControllers = 121;
} // namespace

bool MidiOut::sendShortMessage(quint32 message)
{
    const std::optional<MidiMessage> parsed = MidiMessage::fromShortMessage(message);
    if (!parsed || !sendToSink(m_synth, *parsed, kFirstChannel + parsed->channel))
        return false;
    m_usedChannels |= quint16(1u << parsed->channel);
    return true;
}

void MidiOut::close()
{
    for (int channel = 0; channel < 16; ++channel) {
        if (!(m_usedChannels & (1u << channel)))
            continue;
        m_synth.allNotesOff(kFirstChannel + channel);
        m_synth.allSoundsOff(kFirstChannel + channel);
        m_synth.controlChange(kFirstChannel + channel, kResetAllControllers, 0);
    }
    m_usedChannels = 0;
}
