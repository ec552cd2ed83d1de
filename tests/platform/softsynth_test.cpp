#include "platform/softsynth.h"

#include "platform/miditransport.h"
#include "platform/midiout.h"

#include "offlinerender.h"
#include "testpaths.h"
#include "tunemidi.h"

#include <gtest/gtest.h>

namespace {
constexpr int kChurchOrgan = 19;   // a steady tone, so that levels compare

SoftSynth::Options offline()
{
    SoftSynth::Options options;
    options.output = SoftSynth::AudioOutput::Offline;
    return options;
}

// The level of an organ note on the given channel, measured after the
// same time in every synth, so that levels of two synths compare.
double organLevel(SoftSynth &synth, SynthSink &output, int channel)
{
    output.programChange(channel, kChurchOrgan);
    output.noteOn(channel, 60, 100);
    renderSeconds(synth, 0.3);
    return renderSeconds(synth, 0.3);
}

double playerLevelAtVolume(int hundredthsOfDecibel)
{
    SoftSynth synth(offline());
    MidiTransport transport(synth);
    transport.setVolume(hundredthsOfDecibel);
    return organLevel(synth, synth, 0);
}
} // namespace

TEST(SoftSynth, ATuneSoundsThroughTheSynth)
{
    const QByteArray midi = tuneMidi(testDataPath(QStringLiteral("tunes/jigs.abc")), 1);
    ASSERT_FALSE(midi.isEmpty());
    SoftSynth synth(offline());
    MidiTransport transport(synth);
    EXPECT_LT(renderSeconds(synth, 0.1), 1e-6);
    transport.setTempoPercent(300);
    ASSERT_TRUE(transport.play(midi).ok());
    EXPECT_GT(renderSeconds(synth, 2.0), 0.01);
    EXPECT_GT(transport.positionTicks(), 0);
}

namespace {
struct VolumeCase
{
    const char *why;
    int hundredthsOfDecibel;
    double levelRatio;
};

const VolumeCase kVolumeCases[] = {
    {"slider at 75", 150, 1.189},
    {"slider at 100: +12 dB", 1200, 3.981},
    {"slider at 0: -30 dB", -3000, 0.0316},
    {"above the range stays at +12 dB", 5000, 3.981},
};
} // namespace

TEST(SoftSynth, PlayerVolumeScalesTheFilesChannelsByDecibels)
{
    const double unity = playerLevelAtVolume(0);
    for (const VolumeCase &c : kVolumeCases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(playerLevelAtVolume(c.hundredthsOfDecibel) / unity, c.levelRatio, c.levelRatio * 0.02);
    }
}

namespace {
// The level of an organ drone after the file player has played, paused,
// sought and stopped, or after the same time without it.
double droneLevel(bool filePlayerUsed)
{
    SoftSynth synth(offline());
    MidiTransport transport(synth);
    MidiOut drone(synth);
    drone.sendShortMessage(0xC0 | kChurchOrgan << 8);
    drone.sendShortMessage(0x90 | 48 << 8 | 100 << 16);
    renderSeconds(synth, 0.3);
    if (filePlayerUsed) {
        EXPECT_TRUE(transport.play(tuneMidi(testDataPath(QStringLiteral("tunes/jigs.abc")), 2)).ok());
        transport.setVolume(-3000);
    }
    renderSeconds(synth, 0.5);
    transport.pause();
    transport.resume();
    transport.seek(0);
    renderSeconds(synth, 0.5);
    transport.stop();
    renderSeconds(synth, 2.0);   // the file's reverb dies away
    const double level = renderSeconds(synth, 0.3);

    drone.close();
    renderSeconds(synth, 1.0);
    EXPECT_LT(renderSeconds(synth, 0.3), level * 0.01) << "closing the output silences the drone";
    return level;
}
} // namespace

TEST(SoftSynth, TheFilePlayerLeavesTheLiveChannelsSounding)
{
    EXPECT_NEAR(droneLevel(true) / droneLevel(false), 1.0, 0.02);
}
