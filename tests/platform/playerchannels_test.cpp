/*
 * Checks that resetPlayerChannels and silencePlayerChannels send their fixed message sequence to
 * channels 0..15, one channel after another.
 */
#include "platform/playerchannels.h"

#include "recordingsink.h"

#include <gtest/gtest.h>

namespace {
// Fills each template's %1 with the channel number, channel by channel, so every line for channel
// 0 comes before any line for channel 1.
QStringList perChannel(const QStringList &templates)
{
    QStringList lines;
    for (int channel = 0; channel < 16; ++channel)
        for (const QString &line : templates)
            lines << line.arg(channel);
    return lines;
}
} // namespace

TEST(PlayerChannels, ResetGivesEachPlayerChannelANewPerformanceAndLeavesTheLiveOnesAlone)
{
    RecordingSink sink;
    resetPlayerChannels(sink);
    EXPECT_EQ(sink.sent(), perChannel({"soundsOff %1", "cc %1 121 0", "program %1 0",
                                       "bend %1 8192", "cc %1 7 100"}));
}

TEST(PlayerChannels, SilenceStopsEveryPlayerChannelAndNoLiveOne)
{
    RecordingSink sink;
    silencePlayerChannels(sink);
    EXPECT_EQ(sink.sent(), perChannel({"notesOff %1", "soundsOff %1"}));
}
