/*
 * Tests MidiOut over a RecordingSink. Each short message reaches the sink on its channel plus 16,
 * and messages it does not handle are refused. Closing silences only the channels used, and a sink
 * whose waitUntilReady fails keeps the output closed.
 */
#include "platform/midiout.h"

#include "recordingsink.h"

#include <gtest/gtest.h>

namespace {
// Status goes in the low byte, then data1 and data2; e.g. shortMessage(0x90, 60, 100) is 0x643C90.
quint32 shortMessage(int status, int data1, int data2 = 0)
{
    return quint32(status) | quint32(data1) << 8 | quint32(data2) << 16;
}

struct ShortMessageCase
{
    const char *why;
    quint32 message;
    QString expected;
};

// Channel n shows as n + 16, so 0xCF (channel 15) gives 31 and 0x90 gives 16; a bend with low 0x00
// and high 0x40 is 0x40 * 128 = 8192.
const ShortMessageCase kShortMessageCases[] = {
    {"drone voice 0's instrument on channel 15", shortMessage(0xCF, 19), "program 31 19"},
    {"drone note-on", shortMessage(0x9F, 38, 127), "noteOn 31 38 127"},
    {"hold pedal", shortMessage(0xBF, 64, 127), "cc 31 64 127"},
    {"all notes off", shortMessage(0xBD, 123, 0), "cc 29 123 0"},
    {"keyboard note on channel 0", shortMessage(0x90, 60, 100), "noteOn 16 60 100"},
    {"note-on with velocity 0 is a note-off", shortMessage(0x90, 60, 0), "noteOff 16 60"},
    {"note-off", shortMessage(0x8D, 57, 64), "noteOff 29 57"},
    {"metronome click on the drum channel", shortMessage(0x99, 76, 100), "noteOn 25 76 100"},
    {"pitch bend joins its two seven-bit halves", shortMessage(0xE0, 0x00, 0x40), "bend 16 8192"},
    {"bytes above the message are ignored", shortMessage(0x90, 60, 100) | 0xAB000000u, "noteOn 16 60 100"},
};
} // namespace

TEST(MidiOut, SendsEachMessageOnItsChannelAmongTheLiveChannels)
{
    for (const ShortMessageCase &c : kShortMessageCases) {
        SCOPED_TRACE(c.why);
        RecordingSink sink;
        MidiOut out(sink);
        ASSERT_EQ(out.open(), MidiOutDevice::kNoError);
        EXPECT_EQ(out.sendShortMessage(c.message), MidiOutDevice::kNoError);
        EXPECT_EQ(sink.sent(), QStringList{c.expected});
    }
}

TEST(MidiOut, RefusesMessagesItCannotSend)
{
    RecordingSink sink;
    MidiOut out(sink);
    EXPECT_EQ(out.sendShortMessage(shortMessage(0x90, 60, 100)), MidiOutDevice::kNotOpen);
    out.open();
    // A byte without the high bit, a real-time byte, channel pressure and key pressure are each
    // refused, and nothing reaches the sink.
    for (const quint32 message : {shortMessage(0x3C, 64), shortMessage(0xF8, 0), shortMessage(0xD0, 40),
                                  shortMessage(0xA0, 60, 40)})
        EXPECT_EQ(out.sendShortMessage(message), MidiOutDevice::kInvalidMessage) << std::hex << message;
    EXPECT_TRUE(sink.sent().isEmpty());
}

TEST(MidiOut, CloseSilencesTheChannelsItUsedAndReleasesTheHoldPedal)
{
    RecordingSink sink;
    MidiOut out(sink);
    out.open();
    out.sendShortMessage(shortMessage(0x9F, 38, 127));
    out.sendShortMessage(shortMessage(0xBD, 64, 127));
    sink.clear();
    out.close();
    // Only channels 29 and 31 were used; each gets notes off, sounds off and controller 121, in
    // channel order.
    EXPECT_EQ(sink.sent(), (QStringList{"notesOff 29", "soundsOff 29", "cc 29 121 0",
                                        "notesOff 31", "soundsOff 31", "cc 31 121 0"}));
    EXPECT_FALSE(out.isOpen());
    sink.clear();
    out.close();
    EXPECT_TRUE(sink.sent().isEmpty());
}

namespace {
// A synth whose sound font never loaded.
class SilentSink : public RecordingSink
{
public:
    Status waitUntilReady() const override { return Failure{QStringLiteral("no sound font")}; }
};
} // namespace

TEST(MidiOut, WithoutASoundFontTheOutputDoesNotOpen)
{
    SilentSink sink;
    MidiOut out(sink);
    // The failing waitUntilReady makes open return kNoDevice; later sends get kNotOpen.
    EXPECT_EQ(out.open(), MidiOutDevice::kNoDevice);
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(out.sendShortMessage(shortMessage(0x90, 60, 100)), MidiOutDevice::kNotOpen);
    EXPECT_TRUE(sink.sent().isEmpty());
}
