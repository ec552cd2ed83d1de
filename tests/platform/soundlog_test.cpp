#include "platform/soundlog.h"

#include "platform/softsynth.h"

#include <QLoggingCategory>
#include <QStringList>

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <gtest/gtest.h>

namespace {

// The messages that reach Qt's output while the test runs, as
// "category: text", and the logging rules put back afterwards.
class SoundLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_messages.clear();
        m_previous = qInstallMessageHandler(record);
        routeSoundDriverLog();
    }

    void TearDown() override
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }

    static QStringList s_messages;

private:
    static void record(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        s_messages.append(QString::fromLatin1(context.category) + QStringLiteral(": ") + text);
    }

    QtMessageHandler m_previous = nullptr;
};

QStringList SoundLogTest::s_messages;

// What a machine without sound says while FluidSynth looks for a device.
void probeForADevice()
{
    fluid_log(FLUID_ERR, "Failed to open the \"default\" audio device");
    snd_pcm_t *pcm = nullptr;
    if (snd_pcm_open(&pcm, "no_such_fiddlecrest_device", SND_PCM_STREAM_PLAYBACK, 0) == 0)
        snd_pcm_close(pcm);
}

TEST_F(SoundLogTest, DriverProbingIsSilentByDefault)
{
    probeForADevice();
    EXPECT_EQ(s_messages, QStringList());
}

TEST_F(SoundLogTest, DriverProbingShowsWhenTheRulesAskForIt)
{
    QLoggingCategory::setFilterRules(QStringLiteral("fiddlecrest.sound.driver=true"));
    probeForADevice();
    ASSERT_EQ(s_messages.size(), 2) << s_messages.join(u'\n').toStdString();
    EXPECT_EQ(s_messages[0], QStringLiteral("fiddlecrest.sound.driver: fluidsynth: Failed to open the \"default\" audio device"));
    EXPECT_TRUE(s_messages[1].startsWith(QStringLiteral("fiddlecrest.sound.driver: ALSA lib ")));
    EXPECT_TRUE(s_messages[1].contains(QStringLiteral("no_such_fiddlecrest_device")));
}

// Without a sound device (no sound server runs for the tests), one line
// says so and nothing else is printed.
TEST_F(SoundLogTest, NoSoundDeviceIsSaidOnce)
{
    SoftSynth::Options options;
    options.output = SoftSynth::AudioOutput::Device;
    options.soundFonts = {};
    const SoftSynth synth(options);
    if (synth.audioWarning().isEmpty())
        GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(s_messages, QStringList{QStringLiteral("fiddlecrest.sound: ") + synth.audioWarning()});
}

} // namespace
