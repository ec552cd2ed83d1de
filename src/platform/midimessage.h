#pragma once

#include <QtGlobal>

#include <optional>

class SynthSink;

// One MIDI channel voice message, apart from its channel.
struct MidiMessage
{
    enum Type {
        NoteOff = 0x80,
        NoteOn = 0x90,
        KeyPressure = 0xA0,
        ControlChange = 0xB0,
        ProgramChange = 0xC0,
        ChannelPressure = 0xD0,
        PitchBend = 0xE0,
    };

    int type = NoteOn;
    int channel = 0;
    int data1 = 0;   // key, controller or program; the whole 14-bit value of a pitch bend
    int data2 = 0;   // velocity or controller value

    // A message packed as for midiOutShortMsg: status byte lowest, then the
    // two data bytes. Nothing for system messages, which are not channel messages.
    static std::optional<MidiMessage> fromShortMessage(quint32 packed);
};

// A status byte (type and channel) and its data bytes packed as for
// midiOutShortMsg; each data byte keeps its low seven bits.
quint32 packShortMessage(int status, int data1, int data2 = 0);

// Sends the message to the sink on the given channel; a note-on with
// velocity 0 is a note-off. False for the pressure messages, which the sink
// does not carry.
bool sendToSink(SynthSink &sink, const MidiMessage &message, int channel);
