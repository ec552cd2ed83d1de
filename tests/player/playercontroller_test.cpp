/*
 * Tests the player controller end to end: a click on a panel button builds the working ABC text
 * from the play source, runs abc2midi, and plays the MIDI file through a transport into a synth. A
 * TeeSink between them records each message, so the tests wait for notes with QTRY and then
 * compare the keys, volumes and program changes sent. The fixture's panel, source and prompter
 * stand for the main window, editor and message boxes, while the panel widgets show what the
 * controller changed. Stop, the end of the tune and failures all have to leave the player idle and
 * the working files removed.
 */
#include "player/playercontroller.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "platform/miditransport.h"
#include "platform/softsynth.h"
#include "player/playcommand.h"
#include "player/workingtext.h"

#include "playerfixture.h"
#include "scriptedprompter.h"
#include "testpaths.h"
#include "eventwait.h"

#include <QRegularExpression>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Indexes of the four buttons in bt_Midi, in the order the controller reads them.
enum { Rewind, Play, Stop, Pause };

// Eight eighth notes C to c (keys 60 to 72), 125 ms each.
const QString kScale = u"X:1\r\nT:Scale\r\nM:4/4\r\nL:1/8\r\nQ:1/4=240\r\nK:C\r\nCDEF GABc|\r\n"_s;
// The MIDI keys of C D E F G A B c in kScale, in play order.
const QList<int> kScaleKeys = {60, 62, 64, 65, 67, 69, 71, 72};
// The same at 750 ms a note: a pause after the third note comes long before
// the end, however late a loaded machine lets the test see that note.
const QString kSlowScale = u"X:1\r\nT:Scale\r\nM:4/4\r\nL:1/8\r\nQ:1/4=40\r\nK:C\r\nCDEF GABc|\r\n"_s;

class PlayerControllerTest : public PlayerRigTest
{
protected:
    void SetUp() override
    {
        PlayerRigTest::SetUp();
        // A tune key is set so a caption can be made for what is played.
        gKTuneCur = u"_file1_tune1"_s;
        m_source.editor = kScale;
    }

    // Plays through another synth from now on.
    void useSynth(SoftSynth &synth)
    {
        // The old controller refers to the transport replaced next, so it goes first.
        m_controller.reset();
        m_transport = std::make_unique<MidiTransport>(synth, *m_sink);
        m_controller = std::make_unique<PlayerController>(m_panel.controls(), m_source, synth, *m_transport);
    }

    // Goes straight to the controller's click handler, without the button's own checked state
    // changing first.
    void press(int button, bool value = true) { m_controller->bt_Midi_Click(button, value); }
    // Plays and waits for the first note: the file's own events at its start
    // (programs, controllers) have reached the synth by then.
    void playUntilTheFirstNote()
    {
        press(Play);
        // On failure the message boxes shown are printed, to say why nothing plays.
        ASSERT_TRUE(m_transport->isActive()) << boxTexts().join(u'\n').toStdString();
        QTRY_VERIFY_WITH_TIMEOUT(!m_sink->keys(u"noteOn"_s).isEmpty(), kEventWaitMs);
    }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ScriptedPrompter::Shown &box : m_prompter->shown)
            texts << box.text;
        return texts;
    }
    bool workingFilesExist() const
    {
        const PlayWorkingFiles files = PlayWorkingFiles::inCache();
        // True if either file is left; the tests expect both to be gone after Stop or a failure.
        return QFile::exists(files.abcFile) || QFile::exists(files.midiFile);
    }
};
} // namespace

TEST_F(PlayerControllerTest, PlaysAJigThroughAbc2midiAndStopCleansUp)
{
    m_source.editor = firstTestTune(u"tunes/jigs.abc"_s);
    playUntilTheFirstNote();

    const QString working = QString::fromUtf8(readBytes(PlayWorkingFiles::inCache().abcFile));
    // The working text begins with X: 1 and a program line, and the tune's own header follows a
    // later program 0 line and its Q: field.
    EXPECT_TRUE(working.startsWith(u"X: 1\r\n%%MIDI program 1\r\n"_s));
    EXPECT_TRUE(working.contains(u"%%MIDI program 0\r\nQ:100\r\nT:The Crest and the Hollow\r\n"_s));
    EXPECT_EQ(m_panel.lab_tunePlay.text(), m_source.caption);
    // The progress slider's top is the file length in ticks, capped at 32767.
    EXPECT_EQ(m_panel.scr_Progr.maximum(), std::min(m_transport->lengthTicks(), 32767));
    EXPECT_TRUE(m_panel.scr_Progr.isEnabled());
    EXPECT_TRUE(m_panel.bt_Midi[Play].isChecked());
    // The option boxes that change the working text are locked while a tune plays.
    EXPECT_FALSE(m_panel.chk_noChords.isEnabled());
    EXPECT_TRUE(m_panel.scr_Mix[16].isEnabled());

    // A click on the play button while it plays leaves it down and changes nothing.
    m_panel.bt_Midi[Play].click();
    EXPECT_TRUE(m_panel.bt_Midi[Play].isChecked());
    EXPECT_TRUE(m_transport->isActive());

    // Cleared so that only the messages sent by Stop are checked.
    m_sink->clear();
    press(Stop);
    EXPECT_FALSE(m_transport->isActive());
    // Stop silences channel 15 but sends nothing to channel 16, a live channel.
    EXPECT_TRUE(m_sink->sent().contains(u"soundsOff 15"_s));
    EXPECT_FALSE(m_sink->sent().contains(u"soundsOff 16"_s));
    EXPECT_FALSE(workingFilesExist());
    EXPECT_EQ(m_panel.lab_tunePlay.text(), u"..."_s);
    EXPECT_FALSE(m_panel.bt_Midi[Play].isChecked());
    EXPECT_FALSE(m_panel.bt_Midi[Stop].isEnabled());
    EXPECT_TRUE(m_panel.chk_noChords.isEnabled());
    EXPECT_FALSE(m_panel.scr_Mix[0].isEnabled());
    EXPECT_TRUE(m_prompter->shown.isEmpty());
}

TEST_F(PlayerControllerTest, ResumeGoesOnFromThePausedNote)
{
    m_source.editor = kSlowScale;
    press(Play);
    // At 750 ms a note, three notes heard leaves five still to come when Pause lands.
    QTRY_VERIFY_WITH_TIMEOUT(m_sink->keys(u"noteOn"_s).size() >= 3, kEventWaitMs);
    press(Pause);
    EXPECT_TRUE(m_transport->isPaused());
    const QList<int> before = m_sink->keys(u"noteOn"_s);
    // Kept to check that Resume never goes back before the paused position.
    const int pausedAt = m_transport->positionTicks();
    ASSERT_LT(before.size(), kScaleKeys.size());

    m_sink->clear();
    press(Pause, false);
    QTRY_VERIFY_WITH_TIMEOUT(!m_sink->keys(u"noteOn"_s).isEmpty(), kEventWaitMs);
    // The count of notes heard before the pause is also the index of the next key to sound.
    EXPECT_EQ(m_sink->keys(u"noteOn"_s).first(), kScaleKeys[before.size()]);
    EXPECT_GE(m_transport->positionTicks(), pausedAt);

    // A Play while paused, as the next tune of a file would be, plays unpaused.
    m_panel.bt_Midi[Pause].click();
    ASSERT_TRUE(m_panel.bt_Midi[Pause].isChecked());
    ASSERT_TRUE(m_transport->isPaused());
    // Play while paused has to clear the Pause button and the transport's pause together.
    press(Play);
    EXPECT_FALSE(m_panel.bt_Midi[Pause].isChecked());
    EXPECT_FALSE(m_transport->isPaused());
    EXPECT_TRUE(m_transport->isActive());
}

TEST_F(PlayerControllerTest, RewindWhilePausedMakesResumeStartFromTheBeginning)
{
    m_source.editor = kSlowScale;
    press(Play);
    QTRY_VERIFY_WITH_TIMEOUT(m_sink->keys(u"noteOn"_s).size() >= 3, kEventWaitMs);
    press(Pause);
    press(Rewind);
    // Rewind while paused keeps the pause but moves both the transport and the progress slider to
    // zero.
    EXPECT_TRUE(m_transport->isPaused());
    EXPECT_EQ(m_transport->positionTicks(), 0);
    EXPECT_EQ(m_panel.scr_Progr.value(), 0);

    m_sink->clear();
    press(Pause, false);
    QTRY_VERIFY_WITH_TIMEOUT(!m_sink->keys(u"noteOn"_s).isEmpty(), kEventWaitMs);
    // Resume then starts again at C, key 60.
    EXPECT_EQ(m_sink->keys(u"noteOn"_s).first(), kScaleKeys.first());
}

TEST_F(PlayerControllerTest, TheEndOfTheTuneRunsStop)
{
    press(Play);
    ASSERT_TRUE(m_transport->isActive());
    // The performance ending is the sign that the end of the tune ran Stop.
    QTRY_VERIFY_WITH_TIMEOUT(!m_controller->hasPerformance(), kEventWaitMs);
    EXPECT_EQ(m_sink->keys(u"noteOn"_s), kScaleKeys);
    EXPECT_FALSE(m_transport->isActive());
    EXPECT_EQ(m_panel.lab_tunePlay.text(), u"..."_s);
    EXPECT_FALSE(m_panel.bt_Midi[Play].isChecked());
    EXPECT_FALSE(workingFilesExist());
}

// The drone and the keyboard sound on channels 16-31 through a looping tune;
// a wrap of the loop resets nothing, so the mixer's level stays too.
TEST_F(PlayerControllerTest, EndlessLoopLeavesLiveChannelsAndMixerAlone)
{
    // At 480 quarter notes a minute the four eighth notes last half a second, so the loop wraps
    // soon.
    m_source.editor = u"X:1\r\nT:Short\r\nL:1/8\r\nQ:1/4=480\r\nK:C\r\nCDEF|\r\n"_s;
    m_panel.chk_Loop.setChecked(true);
    press(Play);
    // Sets the channel 0 mixer level to 40, which goes out as cc 0 7 40.
    m_controller->scr_Mix_Change(0, 40);
    // Key 60 sounding three times means the loop has wrapped at least twice.
    QTRY_VERIFY_WITH_TIMEOUT(m_sink->keys(u"noteOn"_s).count(60) >= 3, kEventWaitMs);

    const QStringList sent = m_sink->sent();
    // Only what came after the mixer change is checked, from the message just after cc 0 7 40.
    const QStringList afterMixer = sent.mid(sent.indexOf(u"cc 0 7 40"_s) + 1);
    EXPECT_TRUE(afterMixer.filter(QRegularExpression(u"^cc 0 7 "_s)).isEmpty()) << afterMixer.join(u", "_s).toStdString();
    EXPECT_TRUE(afterMixer.filter(QRegularExpression(u"^soundsOff|^notesOff"_s)).isEmpty());
    // No message of any kind was sent on channels 16 to 31.
    EXPECT_TRUE(sent.filter(QRegularExpression(u"^\\w+ (1[6-9]|2\\d|3[01]) "_s)).isEmpty());
    EXPECT_TRUE(m_controller->hasPerformance());
}

TEST_F(PlayerControllerTest, CountInDelaysTheStart)
{
    // abc2midi runs during the count-in and may outlast it on a loaded
    // machine: the start comes after both.
    m_controller->tm_Delay.setInterval(100);
    m_panel.ud_Delay.setValue(2);
    EXPECT_EQ(m_panel.lab_delay.text(), u"2"_s);
    QElapsedTimer clock;
    clock.start();
    press(Play);
    QTRY_VERIFY_WITH_TIMEOUT(m_transport->isActive(), kEventWaitMs);
    // 95 ms a beat leaves room for a timer that fires a little early: two beats make at least 190
    // ms.
    EXPECT_GE(clock.elapsed(), 2 * 95) << "two beats of 100 ms came first";
    EXPECT_EQ(m_panel.lab_delay.text(), u"0"_s);
    EXPECT_FALSE(m_controller->tm_Delay.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!m_sink->keys(u"noteOn"_s).isEmpty(), kEventWaitMs);

    // The count-in ran once; the keep box repeats the chosen one.
    press(Stop);
    press(Play);
    // Without the keep box the count-in is used up: the next Play starts at once.
    EXPECT_TRUE(m_transport->isActive());
    press(Stop);
    m_panel.chk_keepDelay.setChecked(true);
    clock.restart();
    press(Play);
    QTRY_VERIFY_WITH_TIMEOUT(m_transport->isActive(), kEventWaitMs);
    EXPECT_GE(clock.elapsed(), 2 * 95) << "the kept count-in came again";
}

TEST_F(PlayerControllerTest, TranspositionShiftsEveryNoteAndItsNoteOff)
{
    m_panel.txt_pitchMain.setText(u"15"_s);
    // Typed pitch shifts are clamped to 12 semitones either way: 15 becomes 12 and, below, -20
    // becomes -12.
    EXPECT_EQ(m_panel.txt_pitchMain.text(), u"12"_s);
    press(Play);
    // Waiting for all eight note-offs makes sure none is left at its unshifted key.
    QTRY_VERIFY_WITH_TIMEOUT(m_sink->keys(u"noteOff"_s).size() >= kScaleKeys.size(), kEventWaitMs);
    QList<int> shifted;
    for (int key : kScaleKeys)
        shifted << key + 12;
    EXPECT_EQ(m_sink->keys(u"noteOn"_s), shifted);
    EXPECT_EQ(m_sink->keys(u"noteOff"_s), shifted);

    m_panel.txt_pitchMain.setText(u"-20"_s);
    EXPECT_EQ(m_panel.txt_pitchMain.text(), u"-12"_s);
}

TEST_F(PlayerControllerTest, HidingTheMixerSendsFullVolumeOnThePlayerChannels)
{
    playUntilTheFirstNote();
    m_panel.chk_seeMix.setChecked(true);
    // The player channel sliders and slider 16 are moved off 100, so the reset shows on both.
    m_panel.scr_Mix[3].setValue(20);
    m_panel.scr_Mix[16].setValue(0);
    m_sink->clear();
    m_panel.chk_seeMix.setChecked(false);
    EXPECT_EQ(m_panel.scr_Mix[3].value(), 100);
    EXPECT_EQ(m_panel.scr_Mix[16].value(), 100);
    // Hiding the mixer sets every slider back to 100 but sends volume only on the player's
    // channels 0 to 15, one cc 7 each, in order.
    const QStringList volumes = m_sink->sent().filter(QRegularExpression(u"^cc \\d+ 7 "_s));
    QStringList expected;
    for (int channel = 0; channel < 16; ++channel)
        expected << u"cc %1 7 100"_s.arg(channel);
    EXPECT_EQ(volumes, expected);
}

TEST_F(PlayerControllerTest, TypedTempoMovesTheSliderWithinItsLimits)
{
    QLineEdit &box = m_panel.txt_midi[0];
    box.selectAll();
    // Before any tune, 350 is past the slider's top of 300, so both the slider and the box show
    // 300.
    QTest::keyClicks(&box, u"350"_s);
    EXPECT_EQ(m_panel.scr_Midi[0].value(), 300);
    EXPECT_EQ(box.text(), u"300"_s);
    box.selectAll();
    // 2 is below the slider's bottom of 25: the slider stays at 300 and the box keeps the typed 2.
    QTest::keyClicks(&box, u"2"_s);
    EXPECT_EQ(m_panel.scr_Midi[0].value(), 300);
    EXPECT_EQ(box.text(), u"2"_s);

    m_source.editor = u"X:1\r\nQ:1/4=120\r\nL:1/8\r\nK:C\r\nCDEF GABc|\r\n"_s;
    press(Play);
    // The tune's Q:1/4=120 puts the slider at 100 and the box at 120.
    EXPECT_EQ(m_panel.scr_Midi[0].value(), 100);
    EXPECT_EQ(box.text(), u"120"_s);
    box.selectAll();
    QTest::keyClicks(&box, u"100"_s);
    // The pairs 120 to 100, 100 to 83 and 180 to 150 match a slider in percent of the tune's 120:
    // 100 * 100 / 120 is 83.3, and 83 is kept.
    EXPECT_EQ(m_panel.scr_Midi[0].value(), 83);
    EXPECT_EQ(box.text(), u"100"_s);

    m_panel.scr_Midi[0].setValue(150);
    EXPECT_EQ(box.text(), u"180"_s);
    // A click on the tempo label goes back to the tune's own tempo.
    QTest::mouseClick(&m_panel.lab_tempoID, Qt::LeftButton);
    EXPECT_EQ(m_panel.scr_Midi[0].value(), 100);
    EXPECT_EQ(box.text(), u"120"_s);
}

TEST_F(PlayerControllerTest, DefaultInstrumentIsStoredWithCtrlAndRecalledOtherwise)
{
    m_panel.lst_GMplayer.setCurrentIndex(41);
    // With Ctrl held, the chosen instrument index is written to the ini file as the default.
    m_controller->bt_gmDef_MouseDown(Qt::ControlModifier);
    EXPECT_EQ(gIni->getValue(u"Player"_s, u"DefaultGM"_s), u"41"_s);

    m_panel.lst_GMplayer.setCurrentIndex(0);
    playUntilTheFirstNote();
    m_sink->clear();
    // Without Ctrl the stored default 41 is chosen again, and sent to channel 0 at once while the
    // tune plays.
    m_controller->bt_gmDef_MouseDown(Qt::NoModifier);
    EXPECT_EQ(m_panel.lst_GMplayer.currentIndex(), 41);
    // The tune goes on playing meanwhile: only its program changes matter.
    const QStringList programs =
        m_sink->sent().filter(QRegularExpression(u"^program "_s));
    EXPECT_EQ(programs, QStringList{u"program 0 41"_s});
}

TEST_F(PlayerControllerTest, ASingleVoiceFieldIsRefusedAndItsLineSelected)
{
    m_source.editor = u"X:1\r\nT:Solo\r\nV:1 clef=treble\r\nK:C\r\nCDEF|\r\n"_s;
    press(Play);
    // A tune with a single V: field is refused with one message, and nothing is written or played.
    EXPECT_EQ(boxTexts(), QStringList{GetLangString(u"Msg"_s, u"<oneVfield>"_s)});
    // X:1 and T:Solo take 5 and 8 characters with their CR LF, so the V: line starts at 13 and is
    // 15 characters long without its line end.
    EXPECT_EQ(m_source.selectedStart, 13);
    EXPECT_EQ(m_source.selectedLength, 15);
    EXPECT_FALSE(m_controller->hasPerformance());
    EXPECT_FALSE(m_panel.bt_Midi[Play].isChecked());
    EXPECT_FALSE(workingFilesExist());

    // The same V: field used by two voices plays.
    m_source.editor = u"X:1\r\nT:Duet\r\nK:C\r\nV:1\r\nCDEF|\r\nV:2\r\nEFGA|\r\n"_s;
    press(Play);
    EXPECT_TRUE(m_transport->isActive()) << boxTexts().join(u'\n').toStdString();
}

TEST_F(PlayerControllerTest, MissingAbc2midiFailsAtOnceWithThePlayError)
{
    // The path names no file, so abc2midi cannot be started at all.
    gToolAbc2midi = m_home.filePath(u"missing/abc2midi"_s);
    press(Play);
    // Exactly one box: the failure is reported once, with no second try.
    ASSERT_EQ(m_prompter->shown.size(), 1);
    const QString text = m_prompter->shown[0].text;
    EXPECT_TRUE(text.contains(u"could not be started"_s)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"\r\n\r\n"_s + GetLangString(u"Msg"_s, u"<playError>"_s))) << text.toStdString();
    EXPECT_EQ(m_prompter->shown[0].icon, Prompter::Icon::Warning);
    EXPECT_FALSE(m_controller->hasPerformance());
    EXPECT_EQ(m_panel.lab_tunePlay.text(), u"..."_s);
}

// abc2midi leaves an old MIDI file alone when it finds no tune.
TEST_F(PlayerControllerTest, ATextWithoutATuneNeverPlaysThePreviousOne)
{
    press(Play);
    QTRY_VERIFY_WITH_TIMEOUT(!m_controller->hasPerformance(), kEventWaitMs);
    ASSERT_FALSE(m_sink->keys(u"noteOn"_s).isEmpty());

    // This caption makes Play take the clipboard text, which has no X: line.
    m_panel.lab_tunePlay.setText(kPlayClipboardCaption);
    m_source.clipboard = u"T:Clip\r\nK:C\r\nCDEF|"_s;
    m_sink->clear();
    press(Play);
    ASSERT_EQ(m_prompter->shown.size(), 1);
    const QString text = m_prompter->shown[0].text;
    EXPECT_TRUE(text.contains(GetLangString(u"Msg"_s, u"<playError>"_s)));
    EXPECT_TRUE(text.contains(u"No tune processed"_s)) << text.toStdString();
    EXPECT_FALSE(m_transport->isActive());
    // No note is heard: the MIDI file left from the first play must not be played.
    EXPECT_TRUE(m_sink->keys(u"noteOn"_s).isEmpty());
    EXPECT_FALSE(workingFilesExist());
    EXPECT_EQ(m_panel.lab_tunePlay.text(), u"..."_s);
}

TEST_F(PlayerControllerTest, WithoutASoundDeviceTheFirstPlaySaysSoOnce)
{
    SoftSynth::Options device;
    device.output = SoftSynth::AudioOutput::Device;
    SoftSynth synth(device);
    // Only a machine without an audio device gives the warning this test needs.
    if (synth.audioWarning().isEmpty())
        GTEST_SKIP() << "this machine has a sound device";
    useSynth(synth);
    // The first Play warns; the second, after Stop, does not warn again.
    press(Play);
    press(Stop);
    press(Play);
    ASSERT_EQ(m_prompter->shown.size(), 1);
    EXPECT_EQ(m_prompter->shown[0].text, GetLangString(u"Msg"_s, u"<noSoundDevice>"_s)) << "one sentence, said once";
    // The warning does not stop the tune from playing.
    EXPECT_TRUE(m_transport->isActive());
    // Both refer to the local synth, so they are destroyed before it leaves scope, the controller
    // first since it refers to the transport.
    m_controller.reset();
    m_transport.reset();
}

// Play takes the selection, else the caret line when the one-line box is
// ticked, else the whole text; a tune header's node in the tree drops the
// selection first.
TEST_F(PlayerControllerTest, PlayedTextIsTheSelectionTheCaretLineOrTheWholeText)
{
    const QString selection = u"X:1\r\nT:Scale\r\nL:1/8\r\nQ:1/4=240\r\nK:C\r\nGABc|\r\n"_s;
    const QString caretLine = u"X:1\r\nT:Scale\r\nL:1/8\r\nQ:1/4=240\r\nK:C\r\nCDEF|\r\n"_s;
    const struct
    {
        const char *why;
        bool selected;
        bool oneLine;
        bool headerSelected;
        QString played;
    } cases[] = {
        {"nothing selected: the whole text", false, false, false, kScale},
        {"a selection", true, false, false, selection},
        {"the one-line box: the caret line", false, true, false, caretLine},
        {"a selection wins over the one-line box", true, true, false, selection},
        {"a header node drops the selection", true, false, true, kScale},
        {"a header node with the one-line box: the caret line", true, true, true, caretLine},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // An empty selection text means nothing is selected in the source.
        m_source.selectionTune = c.selected ? selection : QString();
        m_source.caretLineTune = caretLine;
        m_source.oneLine = c.oneLine;
        m_source.headerSelected = c.headerSelected;
        press(Play);
        ASSERT_TRUE(m_transport->isActive()) << boxTexts().join(u'\n').toStdString();
        const QString working = QString::fromUtf8(readBytes(PlayWorkingFiles::inCache().abcFile));
        // The working file must be exactly what buildWorkingText makes from the text expected for
        // the case, with no extra options.
        EXPECT_EQ(working.toStdString(), buildWorkingText(c.played, {}).toStdString());
        // Stop between cases removes the working files, so each case's file is newly written.
        press(Stop);
    }
}

TEST_F(PlayerControllerTest, VolumeControlButtonStartsPavucontrolOnlyWhereInstalled)
{
    QTemporaryDir bin;
    const QString marker = bin.filePath(u"started"_s);
    const QString pavucontrol = bin.filePath(u"pavucontrol"_s);
    // The script only writes a marker file, so the test sees that it was started.
    writeBytes(pavucontrol, (u"#!/bin/sh\necho > '"_s + marker + u"'\n"_s).toUtf8());
    QFile::setPermissions(pavucontrol, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");

    // PATH holds only the folder with the script, so that pavucontrol is the one found.
    qputenv("PATH", bin.path().toLocal8Bit());
    // The controller is rebuilt, since the button's state follows whether pavucontrol is found
    // when it is made.
    useSynth(*s_synth);
    EXPECT_TRUE(m_panel.bt_winVol.isEnabled());
    m_panel.bt_winVol.click();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), kEventWaitMs);

    // The temporary home holds no pavucontrol, so the rebuilt controller disables the button.
    qputenv("PATH", m_home.path().toLocal8Bit());
    useSynth(*s_synth);
    // PATH is restored right after the rebuild; the button's state was settled by then.
    qputenv("PATH", path);
    EXPECT_FALSE(m_panel.bt_winVol.isEnabled());
}

// A MIDI file of the user's is played as it is and survives Stop.
TEST_F(PlayerControllerTest, AnOutsideMidiFilePlaysUnchangedAndIsNeverDeleted)
{
    QTemporaryDir folder;
    const QString abc = folder.filePath(u"scale.abc"_s);
    const QString midi = folder.filePath(u"My scale.mid"_s);
    writeBytes(abc, kScale.toUtf8());
    // The installed abc2midi makes the user's MIDI file from kScale.
    ASSERT_EQ(QProcess::execute(u"/usr/bin/abc2midi"_s, {abc, u"-o"_s, midi}), 0);
    const QByteArray bytes = readBytes(midi);
    QLabel img_midiExt;
    img_midiExt.hide();
    PlayerControls controls = m_panel.controls();
    controls.img_midiExt = &img_midiExt;
    // The controller is rebuilt with a label of its own for img_midiExt, so that label's hidden
    // state can be checked.
    m_controller = std::make_unique<PlayerController>(controls, m_source, *s_synth, *m_transport);
    m_source.editor = u"X:1\r\nT:Other\r\nK:C\r\nG8|\r\n"_s;

    m_controller->playOutsideFile(midi);
    ASSERT_TRUE(m_transport->isActive()) << boxTexts().join(u'\n').toStdString();
    // The caption is the file name followed by two spaces.
    EXPECT_EQ(m_panel.lab_tunePlay.text(), u"My scale.mid  "_s);
    EXPECT_FALSE(img_midiExt.isHidden());
    // No working ABC file is made for a MIDI file played as it is.
    EXPECT_FALSE(QFile::exists(PlayWorkingFiles::inCache().abcFile));
    QTRY_VERIFY(m_sink->keys(u"noteOn"_s).size() >= 2);
    EXPECT_EQ(m_sink->keys(u"noteOn"_s).mid(0, 2), kScaleKeys.mid(0, 2));

    press(Stop);
    // Stop leaves the user's file, byte for byte, as it was.
    EXPECT_EQ(readBytes(midi), bytes);
    EXPECT_TRUE(img_midiExt.isHidden());
    // Stop also forgets the file, so the next Play goes back to the editor text.
    EXPECT_TRUE(m_controller->outsideFile().isEmpty());
    m_sink->clear();
    press(Play);
    QTRY_VERIFY(!m_sink->keys(u"noteOn"_s).isEmpty());
    // The editor's tune is a single G, key 67, as in the scale.
    EXPECT_EQ(m_sink->keys(u"noteOn"_s).first(), 67);
}
