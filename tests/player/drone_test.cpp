/*
 * Drives a DroneController through a test panel and a fake MIDI output, checking the messages it
 * sends, the state of the panel's controls and the reports shown through a scripted prompter. Each
 * test gets a fresh temporary home folder, so presets written under user/drone do not outlive the
 * test. Globals the controller shares with the rest of the program are reset in SetUp before the
 * controller is built from the panel's controls and the output. The tests act as the user does:
 * ticking boxes, choosing list entries, moving sliders and clicking buttons.
 */
#include "player/dronecontroller.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "player/drone.h"

#include "livemidifixture.h"
#include "scriptedprompter.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The messages expected, in order, when the drone is switched on with the panel's defaults. Later
// tests reuse slices of it: choosing voice 2's instrument keeps the first six and changes the
// seventh, and the volumes start at the tenth.
const QStringList kDefaultSwitchOn = {
    u"0xCF 19"_s, u"0x9F 38 127"_s, u"0xBF 64 127"_s, u"0xCE 97"_s, u"0x9E 45 127"_s, u"0xBE 64 127"_s,
    u"0xCD 42"_s, u"0x9D 57 127"_s, u"0xBD 64 127"_s, u"0xBF 7 64"_s, u"0xBE 7 45"_s, u"0xBD 7 35"_s,
};

class DroneTest : public ::testing::Test
{
protected:
    // The globals persist between tests in one process, so each test sets them again; the home
    // folder points presets at this test's own folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        gDirUser = m_home.path();
        gLangue = u"English"_s;
        gMidiOutDrone = 0;
        prompter = ScriptedPrompter::install();
        // Built last, once the globals and the prompter are in place.
        drone = std::make_unique<DroneController>(panel.controls(), output);
    }

    void switchOn() { panel.chk_Bourdon.setChecked(true); }
    // The user picks an entry of a list.
    static void choose(QComboBox &list, int index)
    {
        // setCurrentIndex alone does not emit activated, which Qt only sends for a user's choice,
        // so it is emitted here by hand.
        list.setCurrentIndex(index);
        emit list.activated(index);
    }
    QString presetPath(const QString &name) const { return gDirUser + u"/user/drone/"_s + name; }
    void writePreset(const QString &name, const QByteArray &lines)
    {
        QDir().mkpath(gDirUser + u"/user/drone"_s);
        writeBytes(presetPath(name), lines);
        // Adding the name to the list lets a test pick the preset by its index in the order
        // written.
        panel.lst_droneNames.addItem(name);
    }

    QTemporaryDir m_home;
    ScriptedPrompter *prompter = nullptr;
    TestDronePanel panel;
    FakeMidiOut output;
    // Declared after the panel and the output it holds references to, so it is destroyed before
    // them.
    std::unique_ptr<DroneController> drone;
};
} // namespace

TEST_F(DroneTest, TheDefaultsSwitchOnInTheOrderOfTheVoices)
{
    switchOn();
    EXPECT_EQ(output.sent, kDefaultSwitchOn);
    EXPECT_TRUE(output.isOpen());
    EXPECT_EQ(gMidiOutDrone, 1);
    EXPECT_TRUE(prompter->shown.isEmpty());

    // Switching off closes the output and clears gMidiOutDrone again.
    panel.chk_Bourdon.setChecked(false);
    EXPECT_FALSE(output.isOpen());
    EXPECT_EQ(gMidiOutDrone, 0);
}

TEST_F(DroneTest, TranspositionAndThePitchSwitchMoveEveryVoice)
{
    panel.chk_pitch.setChecked(true);
    switchOn();
    // The pitch switch lowers each default note by two: 38, 45 and 57 become 36, 43 and 55.
    EXPECT_EQ(output.notesOn(), (QList<int>{36, 43, 55}));

    const struct
    {
        QString typed;
        QString shown;
        QList<int> notes;
    } cases[] = {
        {u"20"_s, u"12"_s, {48, 55, 67}},
        {u"-30"_s, u"-12"_s, {24, 31, 43}},
        {u"abc"_s, u"abc"_s, {36, 43, 55}},
        {u"3"_s, u"3"_s, {39, 46, 58}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        output.sent.clear();
        panel.txt_pitchDrone.setText(c.typed);
        EXPECT_EQ(panel.txt_pitchDrone.text(), c.shown);
        EXPECT_EQ(output.notesOn(), c.notes);
    }
}

TEST_F(DroneTest, AVoiceSwitchRestartsTheDroneEvenWhenSilent)
{
    // Turning off voice 1 switches the whole drone on, and only the other two voices, 38 and 57,
    // sound.
    panel.chk_drone[1].setChecked(false);
    EXPECT_TRUE(panel.chk_Bourdon.isChecked());
    EXPECT_EQ(output.notesOn(), (QList<int>{38, 57}));

    // The pitch switch restarts only a sounding drone.
    panel.chk_Bourdon.setChecked(false);
    const int opens = output.opens;
    panel.chk_pitch.setChecked(true);
    EXPECT_EQ(output.opens, opens);
}

// With the lists linked, a move of one note list moves the others by the same step. The default
// indexes 2, 9 and 21 give notes 38, 45 and 57, note = index + 36; choosing 5 moves list 0 by
// three, so lists 1 and 2 go to 12 and 24 and the notes become 41, 48 and 60.
TEST_F(DroneTest, ALinkedNoteMoveMovesTheOtherVoicesAndRestartsOnce)
{
    panel.chk_linkDrone.setChecked(true);
    switchOn();
    output.sent.clear();
    const int opens = output.opens;
    choose(panel.lst_droneNote[0], 5);
    EXPECT_EQ(panel.lst_droneNote[1].currentIndex(), 12);
    EXPECT_EQ(panel.lst_droneNote[2].currentIndex(), 24);
    // The three moves restart the output only once.
    EXPECT_EQ(output.opens, opens + 1);
    EXPECT_EQ(output.notesOn(), (QList<int>{41, 48, 60}));
    EXPECT_TRUE(panel.bt_memDrone.isEnabled());

    // The moved lists recorded their places: a second move starts from them.
    choose(panel.lst_droneNote[1], 10);
    // Moving list 1 from 12 to 10 is a step of minus two: list 0 goes from 5 to 3 and list 2 from
    // 24 to 22.
    EXPECT_EQ(panel.lst_droneNote[0].currentIndex(), 3);
    EXPECT_EQ(panel.lst_droneNote[2].currentIndex(), 22);
}

TEST_F(DroneTest, ALinkedMoveOutOfTheListStopsWithItsReport)
{
    panel.chk_linkDrone.setChecked(true);
    // A step of 29 from index 2 takes list 1 from 9 to 38, but list 2 would need 50, past its end,
    // so it stays at 21 and the move ends with one report.
    choose(panel.lst_droneNote[0], 31);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith(u"Context: LstDroneClick\r\n\r\n"_s));
    EXPECT_EQ(panel.lst_droneNote[1].currentIndex(), 38);
    EXPECT_EQ(panel.lst_droneNote[2].currentIndex(), 21);
}

TEST_F(DroneTest, AnInstrumentOrAVolumeTheUserChoosesActsAtOnce)
{
    switchOn();
    output.sent.clear();
    choose(panel.lst_GMdrone[2], 73);
    // A new instrument restarts the drone: the switch-on messages come again with voice 2's
    // program now 73.
    EXPECT_EQ(output.sent.mid(0, 7), kDefaultSwitchOn.mid(0, 6) << u"0xCD 73"_s);

    output.sent.clear();
    panel.scr_drone[1].setValue(40);
    // A scroll bar's value change alone is not taken as the user's; its changed signal is emitted
    // as the user's move would.
    emit panel.scr_drone[1].changed(40);
    // A voice's volume is sent scaled by the master slider: 40 at the starting master goes out as
    // 20.
    EXPECT_EQ(output.sent, QStringList{u"0xBE 7 20"_s});
    output.sent.clear();
    panel.sl_droneVol.setValue(100);
    // At master 100 the voice values 127, 40 and 70 are sent as they are.
    EXPECT_EQ(output.sent, (QStringList{u"0xBF 7 127"_s, u"0xBE 7 40"_s, u"0xBD 7 70"_s}));

    // Off, the output is closed: nothing sounds, the new master waits.
    panel.chk_Bourdon.setChecked(false);
    output.sent.clear();
    panel.sl_droneVol.setValue(20);
    EXPECT_TRUE(output.sent.isEmpty());
    switchOn();
    // The master of 20 set while off is applied on the next switch-on: 127, 40 and 70 become 25, 8
    // and 14.
    EXPECT_EQ(output.sent.mid(9), (QStringList{u"0xBF 7 25"_s, u"0xBE 7 8"_s, u"0xBD 7 14"_s}));
}

TEST_F(DroneTest, WhileTheKeyboardShowsTheDroneStaysSilent)
{
    // The keyboard must be visible for the refusal; the check uses the widget's shown state.
    panel.pic_clavier.show();
    panel.chk_seeDrone.setChecked(true);
    switchOn();
    EXPECT_TRUE(output.sent.isEmpty());
    EXPECT_EQ(output.opens, 0);
    // A refused switch-on unticks both the drone and its view and hides the drone picture.
    EXPECT_FALSE(panel.chk_Bourdon.isChecked());
    EXPECT_FALSE(panel.chk_seeDrone.isChecked());
    EXPECT_TRUE(panel.pic_drone.isHidden());
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, GetLangString(u"Msg"_s, u"<noDrone>"_s));
}

TEST_F(DroneTest, AnOutputThatDoesNotOpenIsReportedAndTheSwitchStays)
{
    output.openResult = MidiOutDevice::kNoDevice;
    switchOn();
    ASSERT_EQ(prompter->shown.size(), 1);
    // The report carries the context of the failed open and the code the output gave; the drone
    // box stays ticked while gMidiOutDrone stays 0.
    EXPECT_TRUE(prompter->shown[0].text.contains(u"\r\n\r\nContext: Drone ON > midiOutOpen\r\n\r\nReturn code: 2"_s));
    EXPECT_TRUE(panel.chk_Bourdon.isChecked());
    EXPECT_EQ(gMidiOutDrone, 0);
}

TEST_F(DroneTest, PresetsAreSavedAskedBeforeOverwritingAndLoaded)
{
    panel.lst_droneNames.setEditText(u"Pipes"_s);
    // Typing a name is not reported by the list itself, so the change handler is called as the
    // panel would call it.
    drone->lst_droneNames_Change();
    ASSERT_TRUE(panel.bt_memDrone.isEnabled());
    panel.bt_memDrone.click();
    // A preset is twelve lines, four per voice in voice order: on switch, instrument, note index
    // and volume.
    EXPECT_EQ(readBytes(presetPath(u"Pipes"_s)),
              " 1 \r\n 19 \r\n 2 \r\n 127 \r\n 1 \r\n 97 \r\n 9 \r\n 90 \r\n 1 \r\n 42 \r\n 21 \r\n 70 \r\n");
    EXPECT_EQ(panel.lst_droneNames.count(), 1);
    // Saving under a name that is now in the list disables the save button until something
    // changes.
    EXPECT_FALSE(panel.bt_memDrone.isEnabled());
    EXPECT_TRUE(prompter->shown.isEmpty());

    panel.lst_GMdrone[0].setCurrentIndex(0);
    // The first save is declined and the file keeps instrument 19; the second is accepted and
    // writes 0. Each save asks first because the name exists.
    prompter->answers = {Prompter::Answer::No, Prompter::Answer::Yes};
    drone->bt_memDrone_Click();
    EXPECT_TRUE(readBytes(presetPath(u"Pipes"_s)).startsWith(" 1 \r\n 19 \r\n"));
    drone->bt_memDrone_Click();
    EXPECT_TRUE(readBytes(presetPath(u"Pipes"_s)).startsWith(" 1 \r\n 0 \r\n"));
    EXPECT_EQ(prompter->shown.size(), 2);
    EXPECT_EQ(prompter->shown[0].text, GetLangString(u"Msg"_s, u"<mskExist>"_s));
    // Overwriting does not add the name to the list a second time.
    EXPECT_EQ(panel.lst_droneNames.count(), 1);

    writePreset(u"Low"_s, " 0 \r\n 20 \r\n 0 \r\n 100 \r\n 1 \r\n 21 \r\n 30 \r\n 64 \r\n 1 \r\n 22 \r\n 40 \r\n 32 \r\n");
    switchOn();
    output.sent.clear();
    // Loading while the drone sounds restarts it with the loaded voices.
    choose(panel.lst_droneNames, 1);
    EXPECT_FALSE(panel.chk_drone[0].isChecked());
    EXPECT_EQ(panel.lst_GMdrone[2].currentIndex(), 22);
    EXPECT_EQ(panel.lst_droneNote[1].currentIndex(), 30);
    EXPECT_EQ(panel.scr_drone[2].value(), 32);
    EXPECT_TRUE(panel.bt_delDrone.isEnabled());
    // The drone sounds with the loaded voices.
    EXPECT_EQ(output.notesOn().mid(output.notesOn().size() - 2), (QList<int>{66, 76}));
}

TEST_F(DroneTest, AShortPresetStopsBetweenVoicesAndABrokenOneIsReported)
{
    // Four lines fill voice 0 only; five lines stop inside voice 1 after its switch; a word where
    // a number belongs cannot be read.
    writePreset(u"Four"_s, " 1 \r\n 33 \r\n 5 \r\n 100 \r\n");
    writePreset(u"Five"_s, " 1 \r\n 34 \r\n 6 \r\n 101 \r\n 0 \r\n");
    writePreset(u"Word"_s, " 1 \r\n flute \r\n");

    choose(panel.lst_droneNames, 0);
    EXPECT_EQ(panel.lst_GMdrone[0].currentIndex(), 33);
    EXPECT_EQ(panel.lst_GMdrone[1].currentIndex(), 97);
    // Loading while the drone is off changes the panel but opens no output, and a preset that ends
    // between voices is no error.
    EXPECT_EQ(output.opens, 0);
    EXPECT_TRUE(prompter->shown.isEmpty());

    choose(panel.lst_droneNames, 1);
    EXPECT_EQ(panel.scr_drone[0].value(), 101);
    EXPECT_FALSE(panel.chk_drone[1].isChecked());
    // The fifth line turned voice 1 off, then reading stopped before its instrument, which keeps
    // 97, and a report is shown.
    EXPECT_EQ(panel.lst_GMdrone[1].currentIndex(), 97);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith(u"Context: OpenDroneData\r\n\r\n"_s));

    choose(panel.lst_droneNames, 2);
    ASSERT_EQ(prompter->shown.size(), 2);
    EXPECT_TRUE(prompter->shown[1].text.startsWith(u"Context: OpenDroneData\r\n\r\n"_s));
    // The report quotes the text that could not be read.
    EXPECT_TRUE(prompter->shown[1].text.contains(u"flute"_s));
}

TEST_F(DroneTest, DeletingAPresetAsksThenForgetsIt)
{
    writePreset(u"Old"_s, " 1 \r\n 33 \r\n 5 \r\n 100 \r\n");
    choose(panel.lst_droneNames, 0);
    prompter->answers = {Prompter::Answer::No};
    panel.bt_delDrone.click();
    EXPECT_TRUE(QFile::exists(presetPath(u"Old"_s)));
    // The question names the preset in quotes after the message text; answering No leaves the file
    // in place.
    EXPECT_EQ(prompter->shown.last().text, GetLangString(u"Msg"_s, u"<confKillMsk>"_s) + u" 'Old'"_s);

    prompter->answers = {Prompter::Answer::Yes};
    panel.bt_delDrone.click();
    EXPECT_FALSE(QFile::exists(presetPath(u"Old"_s)));
    EXPECT_EQ(panel.lst_droneNames.count(), 0);
    // With no preset left the name box falls back to NewDrone, which can be saved but not deleted.
    EXPECT_EQ(panel.lst_droneNames.currentText(), u"NewDrone"_s);
    EXPECT_FALSE(panel.bt_delDrone.isEnabled());
    EXPECT_TRUE(panel.bt_memDrone.isEnabled());
}

TEST_F(DroneTest, ANameThatCannotBeAFileIsRefused)
{
    // A parent-folder path, a hidden-file name and an empty name are each refused before any
    // folder is made.
    for (const QString &name : {u"../escape"_s, u".hidden"_s, u""_s}) {
        SCOPED_TRACE(name.toStdString());
        panel.lst_droneNames.setEditText(name);
        drone->bt_memDrone_Click();
        EXPECT_EQ(prompter->shown.last().text, GetLangString(u"Msg"_s, u"<droneBadName>"_s));
    }
    // No save got far enough to create the user folder.
    EXPECT_FALSE(QDir(gDirUser + u"/user"_s).exists());
}

// The main window tells the user, once, when nothing can be heard: it
// learns from this that the drone sounds.
TEST_F(DroneTest, SwitchingOnSaysWhenTheDroneSounds)
{
    const struct
    {
        const char *why;
        bool keyboardShown;
        int openResult;
        int sounds;
    } cases[] = {
        {"switched on", false, MidiOutDevice::kNoError, 1},
        {"refused while the keyboard shows", true, MidiOutDevice::kNoError, 0},
        {"no output", false, MidiOutDevice::kNoDevice, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts from the drone off so the signal can fire again.
        panel.chk_Bourdon.setChecked(false);
        panel.pic_clavier.setVisible(c.keyboardShown);
        output.openResult = c.openResult;
        QSignalSpy started(drone.get(), &DroneController::soundStarted);
        switchOn();
        // The signal fires once for a drone that sounds, and not at all when it is refused or the
        // output fails.
        EXPECT_EQ(started.count(), c.sounds);
    }
}
