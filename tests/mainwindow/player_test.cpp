/*
 * Tests the main window's player: Play and Stop, failures while preparing a play, tunes dropped on
 * the player panel, next and previous, and playing a whole file or the tune list in turn. It also
 * covers handing MIDI output between the drone, the edit keyboard and shut-down. MainPlayerTest
 * writes five short tunes into a temporary file and opens it, and tuneKey finds each tune's node.
 * gKTuneCur tells which tune is current, and prompter records each message shown. gMidiOutDrone
 * and gMidiOutEdit are checked for 1 and 0 as the drone and the keyboard start and stop.
 */
#include "mainwindowfixture.h"

#include "app/langtexts.h"
#include "library/library.h"
#include "mainwindow/commanddispatch.h"
#include "mainwindow/librarytreehandlers.h"
#include "mainwindow/mainshutdownhost.h"
#include "platform/miditransport.h"
#include "editor/abceditor.h"
#include "player/dronecontroller.h"
#include "player/f_metro.h"
#include "player/f_tempo.h"
#include "player/fileplayer.h"
#include "player/keyboardcontroller.h"
#include "player/playcommand.h"
#include "player/playercontroller.h"
#include "search/tunelistcontroller.h"
#include "testpaths.h"

#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidget>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// Names for the bt_Midi indexes the tests use.
enum { Rewind, Play, Stop, Pause };

// Five short tunes, each a few notes of its own.
QString fiveTunes()
{
    // A shared L: header, then tunes numbered 1 to 5. Q:1/4=480 and one bar of four notes keep
    // each play short, so the timed tests finish quickly.
    QString text = u"%abc\r\nL:1/8\r\n\r\n"_s;
    const char *const notes[] = {"C", "D", "E", "F", "G"};
    for (int i = 0; i < 5; ++i)
        text += u"X:%1\r\nT:Tune %1\r\nQ:1/4=480\r\nK:C\r\n%2%2%2%2|\r\n\r\n"_s.arg(i + 1).arg(QLatin1String(notes[i]));
    return text;
}

// The main window with a file of five tunes open.
class MainPlayerTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The temporary folder must exist before the file is written into it.
        ASSERT_TRUE(m_tunes.isValid());
        path = m_tunes.filePath(u"five.abc"_s);
        writeBytes(path, fiveTunes().toUtf8());
        window = build();
        // An empty key means the open failed, and every test would then be meaningless.
        fileKey = window->FichierOuvrir(path, false, true, false);
        ASSERT_FALSE(fileKey.isEmpty());
    }

    void TearDown() override
    {
        // The window goes first, then the current-tune globals it set.
        window.reset();
        gKTuneCur.clear();
        gKFileCur.clear();
        MainWindowTest::TearDown();
    }

    // The key of tune n (1 to 5) of the file.
    QString tuneKey(int n) const
    {
        // child(1) of the file node holds its tunes in file order, so tune n is child n - 1.
        return window->library().store().node(fileKey)->child(1)->child(n - 1)->key;
    }
    QToolButton *button(int index) const { return window->bt_Midi[index]; }
    PlayerController &player() const { return window->player(); }

    QString path;
    std::unique_ptr<f_main> window;
    QString fileKey;

private:
    QTemporaryDir m_tunes;
};
} // namespace

// A folder in the way of the working file makes its write fail, for root too.
TEST_F(MainPlayerTest, APlayWhosePlayFileCannotBeWrittenLeavesThePlayerAsItWas)
{
    window->SimulerNodeClick(tuneKey(1));
    ASSERT_TRUE(button(Play)->isEnabled());
    // A folder at the play file's path makes writing that file fail.
    ASSERT_TRUE(QDir().mkpath(PlayWorkingFiles::inCache().abcFile));

    button(Play)->click();
    ASSERT_EQ(prompter->shown.size(), 1);
    // The failure is reported once, from the button's handler, and every control returns to idle.
    EXPECT_TRUE(prompter->shown[0].text.startsWith(u"Context: BtMidiClick"_s)) << prompter->shown[0].text.toStdString();
    EXPECT_FALSE(player().hasPerformance());
    EXPECT_FALSE(button(Play)->isChecked());
    EXPECT_TRUE(button(Play)->isEnabled());
    EXPECT_FALSE(button(Stop)->isEnabled());
    EXPECT_EQ(window->lab_tunePlay->text(), u"..."_s);

    // With the way clear the same button plays, and a Play that fails while
    // a tune plays leaves that tune playing.
    ASSERT_TRUE(QDir(PlayWorkingFiles::inCache().abcFile).removeRecursively());
    button(Play)->click();
    ASSERT_TRUE(player().hasPerformance());
    const QString caption = window->lab_tunePlay->text();
    ASSERT_TRUE(QFile::remove(PlayWorkingFiles::inCache().abcFile));
    ASSERT_TRUE(QDir().mkpath(PlayWorkingFiles::inCache().abcFile));
    // The handler is called directly with Play while the first tune still plays and the path is
    // blocked again.
    player().bt_Midi_Click(Play, true);
    EXPECT_EQ(prompter->shown.size(), 2);
    EXPECT_TRUE(player().hasPerformance());
    EXPECT_TRUE(button(Play)->isChecked());
    EXPECT_TRUE(button(Stop)->isEnabled());
    // The failed restart leaves the running performance, its buttons and its caption as they were.
    EXPECT_EQ(window->lab_tunePlay->text(), caption);
    button(Stop)->click();
    EXPECT_FALSE(player().hasPerformance());
}

// abc2midi that writes a file the player cannot load.
TEST_F(MainPlayerTest, AMidiFileThePlayerCannotLoadLeavesItIdleWithStopDisabled)
{
    QTemporaryDir bin;
    const QString fake = bin.filePath(u"abc2midi"_s);
    // The shell loop leaves the last argument in last, and the script writes text that is no MIDI
    // data to that path.
    writeExecutable(fake, "#!/bin/sh\nfor last; do :; done\nprintf 'not a MIDI file' > \"$last\"\n");
    gToolAbc2midi = fake;
    window->SimulerNodeClick(tuneKey(2));

    button(Play)->click();
    ASSERT_EQ(prompter->shown.size(), 1);
    // Here Stop stays disabled, since nothing was ever loaded.
    EXPECT_TRUE(prompter->shown[0].text.startsWith(u"abc2midi did not write its MIDI file whole. "_s))
        << prompter->shown[0].text.toStdString();
    EXPECT_FALSE(player().hasPerformance());
    EXPECT_FALSE(button(Play)->isChecked());
    EXPECT_FALSE(button(Stop)->isEnabled());
    EXPECT_TRUE(button(Play)->isEnabled());
    EXPECT_EQ(window->lab_tunePlay->text(), u"..."_s);
}

namespace {
// A tune of the tree let go on the button: Qt hands the drag to the
// panel, as it does for a button that takes no drops or is disabled.
bool dropTune(QWidget *button, const QString &key)
{
    // Events go to the parent panel at the button's centre, where the drop would land.
    QWidget *panel = button->parentWidget();
    QMimeData data;
    data.setData(LibraryTreeHandlers::tuneMimeType(), key.toUtf8());
    const QPointF centre = QRectF(button->geometry()).center();
    QDragEnterEvent enter(centre.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &enter);
    // A refused drag-enter means the drop would never be delivered.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(centre, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &drop);
    return drop.isAccepted();
}
} // namespace

TEST_F(MainPlayerTest, ATuneDroppedOnThePlayerStartsTheCurrentTuneOrStopsThePlaying)
{
    window->SimulerNodeClick(tuneKey(2));
    // Shown at a set size so the buttons have real geometry for the drop point.
    window->resize(1200, 900);
    window->show();
    // The caption label refuses the tune. A drop on Stop plays the current tune 2, not the dropped
    // tune 4, and a drop on Pause while playing stops it.
    EXPECT_FALSE(dropTune(window->lab_tunePlay, tuneKey(4)));
    EXPECT_FALSE(player().hasPerformance());
    EXPECT_TRUE(dropTune(button(Stop), tuneKey(4)));
    EXPECT_TRUE(player().hasPerformance());
    EXPECT_TRUE(button(Play)->isChecked());
    EXPECT_EQ(window->lab_tunePlay->text(), window->library().store().node(tuneKey(2))->text);

    EXPECT_TRUE(dropTune(button(Pause), tuneKey(4)));
    EXPECT_FALSE(player().hasPerformance());
    EXPECT_EQ(window->lab_tunePlay->text(), u"..."_s);
}

TEST_F(MainPlayerTest, NextAndPreviousPlayTheNeighbourAndStopAtTheEnds)
{
    window->SimulerNodeClick(tuneKey(4));
    // Next from tune 4 makes tune 5 current and plays it. At the last tune, Next stops and stays,
    // and Previous goes back to tune 4.
    window->bt_playNextPrev[1]->click();
    EXPECT_EQ(gKTuneCur, tuneKey(5));
    EXPECT_TRUE(player().hasPerformance());
    EXPECT_EQ(window->lab_tunePlay->text(), window->library().store().node(tuneKey(5))->text);

    window->bt_playNextPrev[1]->click();
    EXPECT_EQ(gKTuneCur, tuneKey(5));
    EXPECT_FALSE(player().hasPerformance());

    window->bt_playNextPrev[0]->click();
    EXPECT_EQ(gKTuneCur, tuneKey(4));
    EXPECT_TRUE(player().hasPerformance());
    button(Stop)->click();
    EXPECT_TRUE(prompter->shown.isEmpty());
}

TEST_F(MainPlayerTest, FileMenuPlaysTheTunesInTurnFromTheCurrentOne)
{
    window->SimulerNodeClick(tuneKey(3));
    // Shortens the wait between tunes so the run finishes well within the timeouts.
    window->filePlayer().tm_nextTune.setInterval(20);
    window->commands().mnu_Click(u"mnu_PlayFile(0)"_s);
    ASSERT_TRUE(window->filePlayer().isRunning());
    // Starting at tune 3, play must reach tune 5 and then come round to tune 1.
    QTRY_COMPARE_WITH_TIMEOUT(gKTuneCur, tuneKey(5), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(gKTuneCur, tuneKey(1), 30000);
    button(Stop)->click();
    EXPECT_FALSE(window->filePlayer().isRunning());
    EXPECT_FALSE(player().hasPerformance());
}

TEST_F(MainPlayerTest, AnEmptyTuneListIsSaidAndNothingPlays)
{
    window->SimulerNodeClick(tuneKey(1));
    window->bt_playLst->click();
    ASSERT_EQ(prompter->shown.size(), 1);
    // The message is the language table's <emptyChoiceLst> text, and nothing starts.
    EXPECT_EQ(prompter->shown[0].text, GetLangString(u"Msg"_s, u"<emptyChoiceLst>"_s));
    EXPECT_FALSE(player().hasPerformance());
}

TEST_F(MainPlayerTest, TheTuneListPlaysInListOrderSkipsATuneDeletedMeanwhileAndStops)
{
    // Queued 4, 3, 2, so list order differs from file order.
    for (int n : {4, 3, 2})
        window->tuneList().AddTunetolst(tuneKey(n));
    const QString deleted = tuneKey(3);
    const QString last = tuneKey(2);
    window->bt_playLst->click();
    EXPECT_EQ(gKTuneCur, tuneKey(4));
    EXPECT_EQ(window->lst_set->currentItem(), window->lst_set->topLevelItem(0));
    ASSERT_TRUE(player().hasPerformance());

    window->SimulerNodeClick(deleted);
    prompter->answers = {Prompter::Answer::Yes};
    // Deleting tune 3 while tune 4 plays drops its list row but leaves the playing going.
    window->findChild<QAction *>("mnu_delTune(1)")->trigger();
    EXPECT_EQ(window->lst_set->topLevelItemCount(), 2);
    EXPECT_TRUE(player().hasPerformance());

    // Play moves to tune 2 as the list's second row, then stops, with loop left unchecked.
    QTRY_COMPARE_WITH_TIMEOUT(gKTuneCur, last, 30000);
    EXPECT_EQ(window->lst_set->currentItem(), window->lst_set->topLevelItem(1));
    QTRY_VERIFY_WITH_TIMEOUT(!player().hasPerformance(), 30000);
    EXPECT_EQ(gKTuneCur, last) << "the deleted tune never played";
    EXPECT_FALSE(window->chk_Loop->isChecked());
}

// The drone and the keyboard share the synth: edit mode switches the drone
// off before the keyboard's output opens, and its end closes that output.
TEST_F(MainPlayerTest, EditModeSilencesTheDroneAndOpensTheKeyboardUntilItEnds)
{
    window->SimulerNodeClick(tuneKey(1));
    // The drone sounds before the edit, so the test sees edit mode turn it off.
    window->chk_Bourdon->setChecked(true);
    ASSERT_TRUE(window->drone().isSounding());
    ASSERT_EQ(gMidiOutDrone, 1);

    // Entering edit mode unchecks the drone and opens the keyboard's output, with no prompt.
    window->editOrValidate();
    EXPECT_FALSE(window->chk_Bourdon->isChecked());
    EXPECT_EQ(gMidiOutDrone, 0);
    EXPECT_EQ(gMidiOutEdit, 1);
    EXPECT_TRUE(prompter->shown.isEmpty());

    // While a tune is edited the drone refuses to sound.
    window->chk_Bourdon->setChecked(true);
    EXPECT_FALSE(window->chk_Bourdon->isChecked());
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, GetLangString(u"Msg"_s, u"<noDrone>"_s));

    // A key played with the typing switch on writes its note at the caret.
    window->chk_writeNote->setChecked(true);
    window->txt_ABC->setSelStart(int(window->txt_ABC->Text().indexOf(u"CCCC"_s)));
    // The expected text shows key 62 written as a D at the caret, before CCCC.
    window->keyboard().DragOverClavier(62, 0);
    EXPECT_TRUE(window->txt_ABC->Text().contains(u"DCCCC|"_s)) << window->txt_ABC->Text().toStdString();

    // Yes answers cancelEdit's prompt, so the edit ends and the keyboard's output closes.
    prompter->answers = {Prompter::Answer::Yes};
    window->cancelEdit();
    ASSERT_FALSE(window->isEditMode());
    EXPECT_EQ(gMidiOutEdit, 0);
}

TEST_F(MainPlayerTest, TheExtrasMenuOpensTheTempoMeterAndTheMetronomeOnce)
{
    // Opening mnu_toExtras(2) twice must keep a single f_tempo window, which stays on top.
    window->commands().mnu_Click(u"mnu_toExtras(2)"_s);
    window->commands().mnu_Click(u"mnu_toExtras(4)"_s);
    window->commands().mnu_Click(u"mnu_toExtras(2)"_s);
    EXPECT_EQ(window->findChildren<f_tempo *>().size(), 1);
    EXPECT_EQ(window->findChildren<f_metro *>().size(), 1);
    EXPECT_TRUE(window->findChild<f_tempo *>()->isVisible());
    EXPECT_TRUE(window->findChild<f_metro *>()->isVisible());
    EXPECT_TRUE(window->findChild<f_tempo *>()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The shut-down's step alone: closing the window would end the test
// program's event loops for good.
TEST_F(MainPlayerTest, ShutDownSilencesTheDroneAndTheKeyboard)
{
    window->SimulerNodeClick(tuneKey(1));
    window->chk_Bourdon->setChecked(true);
    ASSERT_EQ(gMidiOutDrone, 1);
    // Runs releasePlayback alone through a host made for the window; it unchecks the drone and
    // closes the drone's output.
    MainShutdownHost(*window).releasePlayback();
    EXPECT_FALSE(window->chk_Bourdon->isChecked());
    EXPECT_EQ(gMidiOutDrone, 0);

    window->editOrValidate();
    ASSERT_EQ(gMidiOutEdit, 1);
    // In edit mode it closes the keyboard's output, and discardEdit then ends the edit before
    // teardown.
    MainShutdownHost(*window).releasePlayback();
    EXPECT_EQ(gMidiOutEdit, 0);
    window->discardEdit();
}
