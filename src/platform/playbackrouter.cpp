#include "platform/playbackrouter.h"

#include "platform/synthsink.h"

namespace {
constexpr int kPercussionChannel = 9;

bool isKey(int key)
{
    return key >= 0 && key <= 127;
}
} // namespace

PlaybackRouter::PlaybackRouter(SynthSink &sink, int transposition)
    : m_sink(sink), m_transposition(transposition)
{
    for (auto &channel : m_shiftAtStart)
        channel.fill(kNoShift);
}

bool PlaybackRouter::route(MidiMessage message)
{
    // A port prefix in the file may number channels above 15; the player
    // owns 0-15 only, so fold them back rather than sound on the live channels.
    message.channel &= 0x0F;
    if (message.type == MidiMessage::NoteOn && message.data2 > 0) {
        startNote(message.channel, message.data1, message.data2);
        return true;
    }
    if (message.type == MidiMessage::NoteOn || message.type == MidiMessage::NoteOff) {
        endNote(message.channel, message.data1);
        return true;
    }
    return sendToSink(m_sink, message, message.channel);
}

void PlaybackRouter::startNote(int channel, int key, int velocity)
{
    const int shift = shiftFor(channel);
    m_shiftAtStart[channel][key] = shift;
    if (isKey(key + shift))
        m_sink.noteOn(channel, key + shift, velocity);
}

void PlaybackRouter::endNote(int channel, int key)
{
    int &started = m_shiftAtStart[channel][key];
    const int shift = started == kNoShift ? shiftFor(channel) : started;
    started = kNoShift;
    if (isKey(key + shift))
        m_sink.noteOff(channel, key + shift);
}

// The percussion channel's keys choose drums, not pitches: shifting them
// would swap a bass drum for a snare, so it is never transposed.
int PlaybackRouter::shiftFor(int channel) const
{
    return channel == kPercussionChannel ? 0 : m_transposition.load();
}
