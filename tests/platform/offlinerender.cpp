/*
 * Drives a SoftSynth directly at 44100 Hz without real-time output. renderSeconds renders one
 * buffer and measures its level. renderUntil renders 441-frame (10 ms) blocks and polls a
 * condition before each one.
 */
#include "offlinerender.h"

#include "platform/softsynth.h"

#include <cmath>
#include <vector>

namespace {
constexpr int kSampleRate = 44100;
constexpr int kBlockFrames = kSampleRate / 100;
} // namespace

double renderSeconds(SoftSynth &synth, double seconds)
{
    const int frames = int(seconds * kSampleRate);
    std::vector<float> left(frames);
    std::vector<float> right(frames);
    synth.render(left.data(), right.data(), frames);
    double sum = 0;
    for (int i = 0; i < frames; ++i)
        sum += double(left[i]) * left[i] + double(right[i]) * right[i];
    // This is the RMS over both channels: the sum holds 2 * frames squares, hence the divisor.
    // Zero frames gives 0 instead of a division by zero.
    return frames > 0 ? std::sqrt(sum / (2.0 * frames)) : 0.0;
}

bool renderUntil(SoftSynth &synth, double maxSeconds, const std::function<bool()> &done)
{
    std::vector<float> left(kBlockFrames);
    std::vector<float> right(kBlockFrames);
    for (int rendered = 0; rendered < maxSeconds * kSampleRate; rendered += kBlockFrames) {
        if (done())
            return true;
        synth.render(left.data(), right.data(), kBlockFrames);
    }
    return done();
}
