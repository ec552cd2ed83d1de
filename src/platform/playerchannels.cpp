/*
 * Brings the file player's channels to a starting state or stops their notes by sending control
 * messages to the sink for each channel from 0 up to SynthSink::kPlayerChannelCount.
 */
#include "platform/playerchannels.h"

#include "platform/synthsink.h"

namespace {
constexpr int kResetAllControllers = 121;
constexpr int kChannelVolume = 7;
constexpr int kStartVolume = 100;
constexpr int kPitchBendCentre = 8192;
} // namespace

void resetPlayerChannels(SynthSink &sink)
{
    for (int channel = 0; channel < SynthSink::kPlayerChannelCount; ++channel) {
        sink.allSoundsOff(channel);
        sink.controlChange(channel, kResetAllControllers, 0);
        sink.programChange(channel, 0);
        sink.pitchBend(channel, kPitchBendCentre);
        sink.controlChange(channel, kChannelVolume, kStartVolume);
    }
}

void silencePlayerChannels(SynthSink &sink)
{
    for (int channel = 0; channel < SynthSink::kPlayerChannelCount; ++channel) {
        // All notes off ends held notes; all sounds off also cuts their release tails.
        sink.allNotesOff(channel);
        sink.allSoundsOff(channel);
    }
}
