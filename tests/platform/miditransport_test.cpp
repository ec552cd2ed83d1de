/*
 * Tests MidiTransport playing standard MIDI files on an offline SoftSynth, where time passes only
 * as renderSeconds or renderUntil render audio. A RecordingSink records what is sent on the player
 * channels. The tests cover set-up on play, silencing on stop and on replacement, mixer volume,
 * refusals, pause, resume, seek, tempo, repeats and real-time play.
 */
#include "platform/miditransport.h"

#include "platform/playerchannels.h"
#include "platform/softsynth.h"

#include "offlinerender.h"
#include "recordingsink.h"
#include "smffixtures.h"
#include "eventwait.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {
// Microseconds per quarter at 120 beats a minute; with 96 ticks a quarter the tests count 192
// ticks a second.
constexpr int kQuarterAt120 = 500000;

SoftSynth::Options offline()
{
    SoftSynth::Options options;
    options.output = SoftSynth::AudioOutput::Offline;
    return options;
}

// Eight notes of half a second each, keys 60 to 67.
const QByteArray kScale = smfFile(96, {scaleTrack(8, 96, kQuarterAt120)});

// Runs a channel function on a fresh sink, giving the lines it sends without writing them out
// here.
QStringList expectedLines(void (*send)(SynthSink &))
{
    RecordingSink sink;
    send(sink);
    return sink.sent();
}

QStringList noteOnsOf(const QStringList &sent)
{
    return sent.filter(QRegularExpression(QStringLiteral("^noteOn ")));
}
} // namespace

TEST(MidiTransport, PlayResetsThePlayerChannelsThenSetsTheInstrument)
{
    SoftSynth synth(offline());
    RecordingSink sink;
    MidiTransport transport(synth, sink);
    transport.setInstrument(41);
    ASSERT_TRUE(transport.play(kScale).ok());
    // The scale is 8 notes of 96 ticks, so 768 long.
    EXPECT_EQ(sink.sent(), expectedLines(resetPlayerChannels) << "program 0 41");
    EXPECT_TRUE(transport.isActive());
    EXPECT_EQ(transport.lengthTicks(), 8 * 96);
}

TEST(MidiTransport, StopAndAPlayThatReplacesATuneSilenceThePlayerChannels)
{
    SoftSynth synth(offline());
    RecordingSink sink;
    MidiTransport transport(synth, sink);
    ASSERT_TRUE(transport.play(kScale).ok());
    sink.clear();
    ASSERT_TRUE(transport.play(kScale).ok());
    // A play replacing an active one starts with the lines silencePlayerChannels sends; a stop
    // sends them again, and a second stop sends nothing.
    EXPECT_EQ(sink.sent().mid(0, 32), expectedLines(silencePlayerChannels));

    sink.clear();
    transport.stop();
    EXPECT_EQ(sink.sent(), expectedLines(silencePlayerChannels));
    EXPECT_FALSE(transport.isActive());
    sink.clear();
    transport.stop();
    EXPECT_TRUE(sink.sent().isEmpty());
}

TEST(MidiTransport, MixerSetsTheVolumeControllerOfOnePlayerChannel)
{
    SoftSynth synth(offline());
    RecordingSink sink;
    MidiTransport transport(synth, sink);
    transport.setMixerVolume(0, 100);
    transport.setMixerVolume(9, 0);
    transport.setMixerVolume(15, 55);
    transport.setMixerVolume(16, 55);
    transport.setMixerVolume(-1, 55);
    // Controller 7 goes out only for channels 0 to 15; 16 and -1 send nothing.
    EXPECT_EQ(sink.sent(), (QStringList{"cc 0 7 100", "cc 9 7 0", "cc 15 7 55"}));
}

TEST(MidiTransport, RefusesWhatItCannotPlayAndLeavesNothingPlaying)
{
    SoftSynth synth(offline());
    MidiTransport transport(synth);
    ASSERT_TRUE(transport.play(kScale).ok());
    // Text that is no MIDI is refused, and the scale that was playing stops being active.
    const Status notMidi = transport.play("X:1\r\nT:Tune\r\nK:G\r\n");
    EXPECT_TRUE(notMidi.error().startsWith("Not a standard MIDI file")) << notMidi.error().toStdString();
    EXPECT_FALSE(transport.isActive());

    SoftSynth::Options noFont = offline();
    noFont.soundFonts = {QStringLiteral("/nonexistent/GM.sf2")};
    SoftSynth silent(noFont);
    MidiTransport silentTransport(silent);
    const Status withoutFont = silentTransport.play(kScale);
    EXPECT_TRUE(withoutFont.error().contains("/nonexistent/GM.sf2")) << withoutFont.error().toStdString();
    EXPECT_FALSE(silentTransport.isActive());
}

TEST(MidiTransport, ResumeGoesOnFromThePauseAndSeekWhilePausedMovesThatPoint)
{
    SoftSynth synth(offline());
    RecordingSink sink;
    MidiTransport transport(synth, sink);
    ASSERT_TRUE(transport.play(kScale).ok());
    renderSeconds(synth, 0.75);   // into the second note
    transport.pause();
    const int pausedAt = transport.positionTicks();
    // 0.75 s at 192 ticks a second is 144 ticks, inside the second note; pausing ends with the
    // silencing lines.
    EXPECT_NEAR(pausedAt, 144, 4);
    EXPECT_TRUE(sink.sent().endsWith(expectedLines(silencePlayerChannels).last()));

    renderSeconds(synth, 1.0);
    EXPECT_EQ(transport.positionTicks(), pausedAt);
    EXPECT_FALSE(transport.isDone());
    transport.resume();
    renderSeconds(synth, 0.5);
    EXPECT_NEAR(transport.positionTicks(), pausedAt + 96, 4);

    transport.pause();
    // The fifth note spans ticks 384 to 480, so 0.2 s after resuming at 470 (about 38 ticks) the
    // only new note is the sixth, key 65.
    transport.seek(470);
    renderSeconds(synth, 0.5);
    EXPECT_EQ(transport.positionTicks(), 470);
    sink.clear();
    transport.resume();
    renderSeconds(synth, 0.2);
    EXPECT_EQ(noteOnsOf(sink.sent()), QStringList{"noteOn 0 65 100"});
}

TEST(MidiTransport, SeekWhilePlayingGoesOnFromThere)
{
    SoftSynth synth(offline());
    RecordingSink sink;
    MidiTransport transport(synth, sink);
    ASSERT_TRUE(transport.play(kScale).ok());
    renderSeconds(synth, 0.2);
    // From 662, inside the seventh note (576 to 672), 0.2 s reaches about 700 and starts only the
    // eighth note, key 67.
    transport.seek(662);
    sink.clear();
    renderSeconds(synth, 0.2);
    EXPECT_EQ(noteOnsOf(sink.sent()), QStringList{"noteOn 0 67 100"});
    EXPECT_NEAR(transport.positionTicks(), 662 + 38, 4);
}

TEST(MidiTransport, TempoIsAPercentageOfTheFilesTempo)
{
    for (const double percent : {50.0, 100.0, 250.0}) {
        SCOPED_TRACE(percent);
        SoftSynth synth(offline());
        RecordingSink sink;
        MidiTransport transport(synth, sink);
        transport.setTempoPercent(percent);
        ASSERT_TRUE(transport.play(kScale).ok());
        renderSeconds(synth, 1.0);
        // One second is 192 ticks scaled by the percentage: 96, 192 and 480.
        EXPECT_NEAR(transport.positionTicks(), 192 * percent / 100, 4);
    }
}

namespace {
struct RepeatCase
{
    const char *why;
    int repeats;
    // -2 means setRepeats is called only once.
    int repeatsAfterFirstNote;   // -2: left alone
    int plays;
};

const RepeatCase kRepeatCases[] = {
    {"no repeat plays once", 0, -2, 1},
    {"one repeat plays twice", 1, -2, 2},
    {"two repeats set while playing", 0, 2, 3},
    {"unticking the loop ends after the current pass", -1, 0, 1},
};
} // namespace

TEST(MidiTransport, RepeatsPlayTheTuneAgainThenEnd)
{
    // Two 24-tick notes make a quarter-second pass, so counting the first note's on lines counts
    // the passes; -1 repeats without end.
    const QByteArray shortTune = smfFile(96, {scaleTrack(2, 24, kQuarterAt120)});
    for (const RepeatCase &c : kRepeatCases) {
        SCOPED_TRACE(c.why);
        SoftSynth synth(offline());
        RecordingSink sink;
        MidiTransport transport(synth, sink);
        transport.setRepeats(c.repeats);
        ASSERT_TRUE(transport.play(shortTune).ok());
        renderSeconds(synth, 0.05);
        if (c.repeatsAfterFirstNote != -2)
            transport.setRepeats(c.repeatsAfterFirstNote);
        EXPECT_TRUE(renderUntil(synth, 5.0, [&] { return transport.isDone(); }));
        EXPECT_EQ(sink.sent().count("noteOn 0 60 100"), c.plays);
    }
}

TEST(MidiTransport, EndlessRepeatsNeverEnd)
{
    SoftSynth synth(offline());
    RecordingSink sink;
    MidiTransport transport(synth, sink);
    transport.setRepeats(-1);
    ASSERT_TRUE(transport.play(smfFile(96, {scaleTrack(2, 24, kQuarterAt120)})).ok());
    // Two seconds hold eight passes; seven are required to leave some margin.
    EXPECT_FALSE(renderUntil(synth, 2.0, [&] { return transport.isDone(); }));
    EXPECT_GE(sink.sent().count("noteOn 0 60 100"), 7);
}

TEST(MidiTransport, PlaysToItsEndInRealTimeWithoutASoundDevice)
{
    SoftSynth::Options null;
    null.output = SoftSynth::AudioOutput::Null;
    SoftSynth synth(null);
    RecordingSink sink;
    MidiTransport transport(synth, sink);
    // A null output runs in real time: four 24-tick notes take half a second, then the position
    // equals the length.
    ASSERT_TRUE(transport.play(smfFile(96, {scaleTrack(4, 24, kQuarterAt120)})).ok());
    EXPECT_TRUE(QTest::qWaitFor([&] { return transport.isDone(); }, kEventWaitMs));
    EXPECT_EQ(noteOnsOf(sink.sent()).size(), 4);
    EXPECT_EQ(transport.positionTicks(), transport.lengthTicks());
    EXPECT_TRUE(synth.audioWarning().isEmpty());
}
