/*
 * Tests readSmfInfo, which reads the division and the length in ticks of the longest track from
 * standard MIDI file bytes, and checkWholeSmf, which tells whether every track the header names is
 * present and ends properly. Files come from the fixtures in smffixtures or from abc2midi output
 * through tuneMidi, and for the latter the length must match the total FluidSynth's player
 * reports.
 */
#include "platform/smfinfo.h"

#include "testpaths.h"
#include "tunemidi.h"
#include "smffixtures.h"

#include <fluidsynth.h>

#include <vector>

#include <gtest/gtest.h>

namespace {
// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the case strings
// only group events.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

const QByteArray kEnd = hex("00ff2f00");

struct LengthCase
{
    const char *why;
    QByteArray file;
    int division;
    int length;
};

// Lengths traced: four notes of 96 ticks give 384; 480 ticks of note plus 960 before end-of-track
// give 1440; with running status the two 0x60 deltas give 192; sysex and meta data add nothing and
// the 0x30 delta gives 48; the longer track, 3 × 96 = 288, beats 2 × 96 = 192.
const LengthCase kLengthCases[] = {
    {"a scale of 4 notes of 96 ticks", smfFile(96, {scaleTrack(4, 96, 500000)}), 96, 384},
    {"the end-of-track delta counts", smfFile(480, {hex("00903c64") + variableLength(480) + hex("803c00")
                                                    + variableLength(960) + hex("ff2f00")}), 480, 1440},
    {"running status", smfFile(96, {hex("00903c64 60 3c00 00 3e64 60 3e00") + kEnd}), 96, 192},
    {"program change has one data byte", smfFile(96, {hex("00c005 60 c006") + kEnd}), 96, 96},
    {"sysex and meta events are skipped by their length",
     smfFile(96, {hex("00f005 7e7f0901f7 00ff0305 5469746c65 30903c64") + kEnd}), 96, 48},
    {"the longest track gives the length", smfFile(96, {scaleTrack(2, 96, 500000), scaleTrack(3, 96, 500000)}), 96, 288},
    {"a four-byte delta", smfFile(96, {variableLength(0x0FFFFFFF) + hex("ff2f00")}), 96, 0x0FFFFFFF},
    {"an unknown chunk is skipped", smfFile(96, {kEnd}).insert(14, QByteArray("XFIH\0\0\0\2ab", 10)), 96, 0},
};
} // namespace

// 0x0FFFFFFF is the largest delta four bytes can hold; the unknown chunk is inserted at byte 14,
// right after the 8-byte chunk header and 6-byte body of MThd, with a length of 2 and two bytes of
// data.
TEST(SmfInfo, ReadsTheDivisionAndTheLengthOfTheLongestTrack)
{
    for (const LengthCase &c : kLengthCases) {
        SCOPED_TRACE(c.why);
        const Result<SmfInfo> info = readSmfInfo(c.file);
        // Stops the test at the first failing case, so info is never dereferenced while it holds
        // an error.
        ASSERT_TRUE(info.ok()) << info.error().toStdString();
        EXPECT_EQ(info->division, c.division);
        EXPECT_EQ(info->lengthTicks, c.length);
    }
}

namespace {
struct BadFileCase
{
    const char *why;
    QByteArray file;
};

const QByteArray kGood = smfFile(96, {scaleTrack(4, 96, 500000)});

// The delta 80 80 80 80 00 runs one byte past what a variable-length quantity may take; the meta
// event claims 0x20 bytes where only two follow; "track cut short" drops the last three bytes,
// part of the end-of-track event.
const BadFileCase kBadFileCases[] = {
    {"empty", {}},
    {"an ABC text", "X:1\r\nT:Tune\r\nK:G\r\n"},
    {"header cut short", kGood.left(10)},
    {"track cut short", kGood.left(kGood.size() - 3)},
    {"no track", smfFile(96, {})},
    {"running status with no status before", smfFile(96, {hex("003c64") + kEnd})},
    {"a delta of five bytes", smfFile(96, {hex("8080808000") + kEnd})},
    {"a meta event longer than its track", smfFile(96, {hex("00ff0320 6162")})},
};
} // namespace

TEST(SmfInfo, RefusesBytesThatAreNotAWholeMidiFile)
{
    for (const BadFileCase &c : kBadFileCases) {
        SCOPED_TRACE(c.why);
        const Result<SmfInfo> info = readSmfInfo(c.file);
        ASSERT_FALSE(info.ok());
        // Every refusal shares one prefix.
        EXPECT_TRUE(info.error().startsWith("Not a standard MIDI file: ")) << info.error().toStdString();
    }
}

namespace {
// The length FluidSynth's own player finds once it has loaded the file.
int fluidSynthTotalTicks(const QByteArray &midi)
{
    fluid_settings_t *settings = new_fluid_settings();
    fluid_synth_t *synth = new_fluid_synth(settings);
    fluid_player_t *player = new_fluid_player(synth);
    fluid_player_add_mem(player, midi.constData(), size_t(midi.size()));
    fluid_player_play(player);
    std::vector<float> left(4410);
    std::vector<float> right(4410);
    // The player is started and one block of 4410 frames rendered before the total is read, so it
    // has taken in the file.
    fluid_synth_write_float(synth, 4410, left.data(), 0, 1, right.data(), 0, 1);
    const int ticks = fluid_player_get_total_ticks(player);
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return ticks;
}

struct TuneCase
{
    const char *why;
    const char *file;
    int number;
};

const TuneCase kTunes[] = {
    {"a jig with repeats, endings and chords", "tunes/jigs.abc", 1},
    {"two voices", "tunes/jigs.abc", 3},
    {"a drum track", "tunes/drums.abc", 1},
};
} // namespace

TEST(SmfInfo, FindsTheLengthFluidSynthFindsInAbc2midiFiles)
{
    for (const TuneCase &c : kTunes) {
        SCOPED_TRACE(c.why);
        const QByteArray midi = tuneMidi(testDataPath(QString::fromLatin1(c.file)), c.number);
        ASSERT_FALSE(midi.isEmpty());
        const Result<SmfInfo> info = readSmfInfo(midi);
        ASSERT_TRUE(info.ok()) << info.error().toStdString();
        // The abc2midi files here are expected at 480 ticks per quarter note.
        EXPECT_EQ(info->division, 480);
        EXPECT_EQ(info->lengthTicks, fluidSynthTotalTicks(midi));
    }
}

namespace {
// Cutting this file at 14 + 8 + the first body's size leaves a header naming two tracks with only
// the first, whole, chunk after it.
const QByteArray kTwoTracks = smfFile(96, {scaleTrack(2, 96, 500000), scaleTrack(3, 96, 500000)});

struct WholeCase
{
    const char *why;
    QByteArray file;
    bool whole;
};

// Cut where the chunks still add up: what a full disk can leave when the
// writer stops between two chunks.
const WholeCase kWholeCases[] = {
    {"two whole tracks", kTwoTracks, true},
    {"an unknown chunk besides", smfFile(96, {kEnd}).insert(14, QByteArray("XFIH\0\0\0\2ab", 10)), true},
    {"cut after the first of two tracks", kTwoTracks.left(14 + 8 + scaleTrack(2, 96, 500000).size()), false},
    {"cut inside a track", kTwoTracks.left(kTwoTracks.size() - 3), false},
    {"a track without its end", smfFile(96, {hex("00903c64 60 803c00")}), false},
    {"a track whose length was never written, events after it",
     smfFile(96, {QByteArray()}) + scaleTrack(2, 96, 500000), false},
    {"no MIDI file at all", "MIDI read/write error", false},
};
} // namespace

TEST(SmfInfo, AWholeFileHasEveryTrackItsHeaderNamesEachWithItsEnd)
{
    for (const WholeCase &c : kWholeCases) {
        SCOPED_TRACE(c.why);
        const Status whole = checkWholeSmf(c.file);
        EXPECT_EQ(whole.ok(), c.whole) << whole.error().toStdString();
    }
    for (const TuneCase &c : kTunes) {
        SCOPED_TRACE(c.why);
        const QByteArray midi = tuneMidi(testDataPath(QString::fromLatin1(c.file)), c.number);
        const Status whole = checkWholeSmf(midi);
        // Every file abc2midi writes for these tunes must pass as whole.
        EXPECT_TRUE(whole.ok()) << whole.error().toStdString();
    }
}
