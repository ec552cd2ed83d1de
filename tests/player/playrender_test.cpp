/*
 * Plays a real tune end to end. abc2midi turns the working text into a MIDI file, an offline soft
 * synth renders it in 10 ms blocks, and the test checks that the sound lasts as long as the file's
 * ticks and tempo say and is not silent. It needs abc2midi at the shown path and a user folder,
 * which a temporary directory supplies.
 */
#include "player/playcommand.h"

#include "app/general.h"
#include "platform/miditransport.h"
#include "platform/smfinfo.h"
#include "platform/softsynth.h"
#include "player/workingtext.h"

#include "playerfixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr int kSampleRate = 44100;
// 441 frames per render call, so the measured length moves in 10 ms steps.
constexpr int kBlockFrames = kSampleRate / 100;

// The microseconds per quarter note of the file's first tempo event; abc2midi
// writes one for a tune with a single Q: field.
int firstTempo(const QByteArray &midi)
{
    // The three bytes after this marker are the tempo, read big-endian into one int; a file
    // without the marker counts as 500000.
    const qsizetype at = midi.indexOf(QByteArray("\xFF\x51\x03", 3));
    if (at < 0)
        return 500000;
    const auto byte = [&](int i) { return int(quint8(midi[at + 3 + i])); };
    return byte(0) << 16 | byte(1) << 8 | byte(2);
}

struct Rendering
{
    double seconds = 0;
    double rms = 0;
};

// Renders until the player has reached the file's end.
Rendering renderToEnd(SoftSynth &synth, const MidiTransport &transport, double maxSeconds)
{
    std::vector<float> left(kBlockFrames);
    std::vector<float> right(kBlockFrames);
    double sum = 0;
    qint64 frames = 0;
    // maxSeconds bounds the loop when the transport never reaches its end, so a stuck player fails
    // the length check instead of hanging the test.
    while (transport.positionTicks() < transport.lengthTicks() && frames < maxSeconds * kSampleRate) {
        synth.render(left.data(), right.data(), kBlockFrames);
        for (int i = 0; i < kBlockFrames; ++i)
            sum += double(left[i]) * left[i] + double(right[i]) * right[i];
        frames += kBlockFrames;
    }
    // The RMS is taken over both channels together, hence 2 × frames; an empty render gives 0 and
    // fails the loudness check.
    return {double(frames) / kSampleRate, frames > 0 ? std::sqrt(sum / (2.0 * frames)) : 0.0};
}
} // namespace

TEST(PlayRender, ATuneSoundsForAsLongAsItsMidiFileSays)
{
    QTemporaryDir home;
    gDirUser = home.path();
    gToolAbc2midi = u"/usr/bin/abc2midi"_s;
    gCmdAbc2midi = u" -o "_s;
    const QString tune = firstTestTune(u"tunes/dances.abc"_s);
    // The working text is written with instrument 0, no filters and tempo 100, the same option
    // fields that WorkingTextOptions lists.
    ASSERT_TRUE(writePlayText(buildWorkingText(tune, {0, false, false, false, 100})).ok());
    const Result<QByteArray> midi = makePlayMidi();
    ASSERT_TRUE(midi.ok()) << midi.error().toStdString();
    const Result<SmfInfo> info = readSmfInfo(*midi);
    ASSERT_TRUE(info.ok());
    // Ticks over division give quarter notes, and microseconds per quarter turn them into seconds:
    // for example 1920 ticks at 480 per quarter and 500000 µs is 4 × 0.5 = 2 s.
    const double fileSeconds = double(info->lengthTicks) / info->division * firstTempo(*midi) / 1e6;

    SoftSynth::Options offline;
    offline.output = SoftSynth::AudioOutput::Offline;
    SoftSynth synth(offline);
    MidiTransport transport(synth);
    ASSERT_TRUE(transport.play(*midi).ok());
    const Rendering rendering = renderToEnd(synth, transport, 2 * fileSeconds);
    // A 5 % margin absorbs the 10 ms block steps and any tail the synth adds.
    EXPECT_NEAR(rendering.seconds, fileSeconds, 0.05 * fileSeconds);
    EXPECT_GT(rendering.rms, 0.001);
}
