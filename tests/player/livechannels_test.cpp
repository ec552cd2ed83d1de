/*
 * Plays a short tune with the player and a drone that share one recording sink, then checks which
 * channels the sent messages used. Messages on channels 16 to 31 count as live, and those on 29 to
 * 31 as the drone's. The first test expects play, loop, mixer and stop to send none of them. The
 * second expects Stop to silence a sounding drone through the stopped → switchOff connection made
 * in SetUp.
 */
#include "app/general.h"
#include "platform/miditransport.h"
#include "platform/midiout.h"
#include "platform/softsynth.h"
#include "player/dronecontroller.h"
#include "player/playercontroller.h"

#include "livemidifixture.h"
#include "playerfixture.h"

#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Indices of the player buttons as bt_Midi_Click takes them: Play is 1, Stop is 2.
enum { Rewind, Play, Stop, Pause };

// Matches a word, a space and a channel from 16 to 31: "notesOff 30" matches, "noteOn 1 60 100"
// does not, and \b keeps "noteOn 160" from matching on its "16".
const QRegularExpression kLiveChannel(uR"(^\w+ (1[6-9]|2\d|3[01])\b)"_s);
const QRegularExpression kDroneChannel(uR"(^\w+ (29|30|31)\b)"_s);

// The player and the drone on one synth, the drone switched off by Stop as
// the main window does it.
class LiveChannelsTest : public PlayerRigTest
{
protected:
    void SetUp() override
    {
        PlayerRigTest::SetUp();
        gKTuneCur = u"_file1_tune1"_s;
        m_droneOutput = std::make_unique<MidiOut>(*m_sink);
        m_drone = std::make_unique<DroneController>(m_dronePanel.controls(), *m_droneOutput);
        // Without this connection nothing would uncheck chk_Bourdon at Stop, and the second test
        // could not see the drone go silent.
        QObject::connect(m_controller.get(), &PlayerController::stopped, m_drone.get(), &DroneController::switchOff);
        // Four eighths at 480 quarters a minute last 250 ms, so the looped tune comes round again
        // quickly.
        m_source.editor = u"X:1\r\nT:Short\r\nL:1/8\r\nQ:1/4=480\r\nK:C\r\nCDEF|\r\n"_s;
    }

    void TearDown() override
    {
        // The drone goes before the output it was given, and both go before the base fixture tears
        // down.
        m_drone.reset();
        m_droneOutput.reset();
        PlayerRigTest::TearDown();
    }

    QStringList sentOn(const QRegularExpression &channels) const { return m_sink->sent().filter(channels); }

    TestDronePanel m_dronePanel;
    std::unique_ptr<MidiOut> m_droneOutput;
    std::unique_ptr<DroneController> m_drone;
};
} // namespace

TEST_F(LiveChannelsTest, PlayStopTheLoopAndTheMixerLeaveTheLiveChannelsAlone)
{
    m_panel.chk_Loop.setChecked(true);
    m_controller->bt_Midi_Click(Play, true);
    // The tune's only C is note 60, so two of them show the loop has come round.
    QTRY_VERIFY_WITH_TIMEOUT(m_sink->keys(u"noteOn"_s).count(60) >= 2, 10000);
    m_panel.chk_seeMix.setChecked(true);
    m_controller->scr_Mix_Change(16, 30);
    m_panel.chk_seeMix.setChecked(false);
    m_panel.chk_Loop.setChecked(false);
    m_controller->bt_Midi_Click(Stop, true);
    EXPECT_TRUE(sentOn(kLiveChannel).isEmpty()) << sentOn(kLiveChannel).join(u", "_s).toStdString();
    EXPECT_TRUE(m_prompter->shown.isEmpty());
}

TEST_F(LiveChannelsTest, ASoundingDroneGoesSilentAtStop)
{
    m_dronePanel.chk_Bourdon.setChecked(true);
    // One note-on per voice, since TestDronePanel checks all three voices.
    EXPECT_EQ(sentOn(kDroneChannel).filter(u"noteOn"_s).size(), 3);
    m_controller->bt_Midi_Click(Play, true);
    QTRY_VERIFY_WITH_TIMEOUT(!m_sink->keys(u"noteOn"_s).isEmpty(), 10000);
    // Play leaves the drone sounding.
    EXPECT_TRUE(m_dronePanel.chk_Bourdon.isChecked());
    EXPECT_TRUE(sentOn(kDroneChannel).filter(QRegularExpression(u"^(notesOff|soundsOff)"_s)).isEmpty());

    // Clears Play's messages so the list below holds only what Stop sent.
    m_sink->clear();
    m_controller->bt_Midi_Click(Stop, true);
    EXPECT_FALSE(m_dronePanel.chk_Bourdon.isChecked());
    EXPECT_EQ(gMidiOutDrone, 0);
    QStringList silence;
    for (int channel : {29, 30, 31})
        silence << u"notesOff %1"_s.arg(channel) << u"soundsOff %1"_s.arg(channel) << u"cc %1 121 0"_s.arg(channel);
    // Order counts: for each channel, notesOff, then soundsOff, then controller 121 with value 0.
    EXPECT_EQ(sentOn(kDroneChannel), silence);
}
