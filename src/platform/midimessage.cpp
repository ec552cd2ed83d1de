/*
 * Unpacks and packs short MIDI messages in the midiOutShortMsg layout, and turns a parsed message
 * into calls on a SynthSink.
 */
#include "platform/midimessage.h"

#include "platform/synthsink.h"

std::optional<MidiMessage> MidiMessage::fromShortMessage(quint32 packed)
{
    const int status = packed & 0xFF;
    // Values below 0x80 are data bytes, not status bytes; 0xF0 and above are system messages.
    if (status < 0x80 || status >= 0xF0)
        return std::nullopt;
    MidiMessage message;
    message.type = status & 0xF0;
    message.channel = status & 0x0F;
    // Masking to seven bits drops a stray high bit in either data byte.
    message.data1 = (packed >> 8) & 0x7F;
    message.data2 = (packed >> 16) & 0x7F;
    if (message.type == PitchBend) {
        // The low seven bits come first: data bytes 0x00 and 0x40 give 0x2000, the centre.
        message.data1 |= message.data2 << 7;
        message.data2 = 0;
    }
    return message;
}

quint32 packShortMessage(int status, int data1, int data2)
{
    return quint32(status & 0xFF) | quint32(data1 & 0x7F) << 8 | quint32(data2 & 0x7F) << 16;
}

bool sendToSink(SynthSink &sink, const MidiMessage &message, int channel)
{
    switch (message.type) {
    case MidiMessage::NoteOn:
        if (message.data2 > 0) {
            sink.noteOn(channel, message.data1, message.data2);
            return true;
        }
        // Velocity 0 goes on to the note-off below.
        [[fallthrough]];
    case MidiMessage::NoteOff:
        sink.noteOff(channel, message.data1);
        return true;
    case MidiMessage::ControlChange:
        sink.controlChange(channel, message.data1, message.data2);
        return true;
    case MidiMessage::ProgramChange:
        sink.programChange(channel, message.data1);
        return true;
    case MidiMessage::PitchBend:
        sink.pitchBend(channel, message.data1);
        return true;
    default:
        return false;
    }
}
