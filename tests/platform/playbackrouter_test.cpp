/*
 * Tests PlaybackRouter by comparing the text lines that a RecordingSink records. Notes are shifted
 * by the router's transposition, except on channel 9. A note-off keeps the shift its note-on had,
 * even if the transposition changed in between. A note shifted out of 0..127 is dropped along with
 * its note-off. route returns false for pressure messages and does not forward them.
 */
#include "platform/playbackrouter.h"

#include "recordingsink.h"

#include <gtest/gtest.h>

namespace {
MidiMessage message(int type, int channel, int data1, int data2 = 0)
{
    return MidiMessage{type, channel, data1, data2};
}

MidiMessage noteOn(int channel, int key, int velocity = 100)
{
    return message(MidiMessage::NoteOn, channel, key, velocity);
}

MidiMessage noteOff(int channel, int key)
{
    return message(MidiMessage::NoteOff, channel, key, 64);
}

struct TranspositionCase
{
    const char *why;
    int shift;
    MidiMessage end;
    QStringList expected;
};

// Each case routes a note-on for end's channel and key, then end itself. Channel 17 lands on
// channel 1, and channel 9 keys stay put. 120 + 12 = 132 and 5 - 12 = -7 both fall outside 0..127,
// so the sink receives nothing.
const TranspositionCase kTranspositionCases[] = {
    {"an octave up", 12, noteOff(0, 60), {"noteOn 0 72 100", "noteOff 0 72"}},
    {"an octave down", -12, noteOff(3, 60), {"noteOn 3 48 100", "noteOff 3 48"}},
    {"note-on with velocity 0 ends the note", 12, noteOn(0, 60, 0), {"noteOn 0 72 100", "noteOff 0 72"}},
    {"a port prefix's channel 17 is the player's channel 1", 2, noteOff(17, 60), {"noteOn 1 62 100", "noteOff 1 62"}},
    {"drum keys name instruments, not pitches", 12, noteOff(9, 36), {"noteOn 9 36 100", "noteOff 9 36"}},
    {"shifted above 127 sounds nothing", 12, noteOff(0, 120), {}},
    {"shifted below 0 sounds nothing", -12, noteOff(0, 5), {}},
};
} // namespace

TEST(PlaybackRouter, ShiftsEachNoteOnAndItsNoteOffTogether)
{
    for (const TranspositionCase &c : kTranspositionCases) {
        SCOPED_TRACE(c.why);
        RecordingSink sink;
        PlaybackRouter router(sink, c.shift);
        router.route(noteOn(c.end.channel, c.end.data1));
        router.route(c.end);
        EXPECT_EQ(sink.sent(), c.expected);
    }
}

// Trace: the first note starts at shift 0 (key 60) and the second at shift 5 (key 65). After the
// shift becomes -3, both note-offs still use their start keys 60 and 65. Only the new note-on gets
// 57.
TEST(PlaybackRouter, ANoteEndsWhereItStartedWhenTheTranspositionChangesMeanwhile)
{
    RecordingSink sink;
    PlaybackRouter router(sink);
    router.route(noteOn(0, 60));
    router.setTransposition(5);
    router.route(noteOn(1, 60));
    router.setTransposition(-3);
    router.route(noteOff(0, 60));
    router.route(noteOff(1, 60));
    router.route(noteOn(0, 60));
    EXPECT_EQ(sink.sent(), (QStringList{"noteOn 0 60 100", "noteOn 1 65 100", "noteOff 0 60",
                                        "noteOff 1 65", "noteOn 0 57 100"}));
}

TEST(PlaybackRouter, PassesOtherChannelMessagesUnchangedAndLeavesPressureToTheCaller)
{
    RecordingSink sink;
    PlaybackRouter router(sink, 7);
    EXPECT_TRUE(router.route(message(MidiMessage::ControlChange, 2, 7, 90)));
    EXPECT_TRUE(router.route(message(MidiMessage::ProgramChange, 2, 41)));
    EXPECT_TRUE(router.route(message(MidiMessage::PitchBend, 2, 10000)));
    EXPECT_FALSE(router.route(message(MidiMessage::ChannelPressure, 2, 50)));
    EXPECT_FALSE(router.route(message(MidiMessage::KeyPressure, 2, 60, 50)));
    EXPECT_EQ(sink.sent(), (QStringList{"cc 2 7 90", "program 2 41", "bend 2 10000"}));
}
