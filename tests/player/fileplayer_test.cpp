/*
 * Runs a FilePlayer over a library file of short ABC tunes and checks the order tunes are shown
 * in, the notes heard by the sink and how play stops. The player calls back with each tune's key
 * as it moves on, and the fixture's select then stands for a click in the tree: it makes the tune
 * current, loads its text into the editor source and records its number with the transport's
 * position and length at that moment. Each test opens a file through the library, sets the current
 * file and tune globals, starts a play mode and stops it with the player's Stop button.
 */
#include "player/fileplayer.h"

#include "app/general.h"
#include "app/inifile.h"
#include "library/library.h"
#include "library/nodecolours.h"
#include "platform/miditransport.h"
#include "platform/softsynth.h"
#include "player/playercontroller.h"

#include "playerfixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
const QStringList kNotes = {u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s};
// The MIDI key numbers of kNotes, in the same order.
const QList<int> kKeys = {60, 62, 64, 65, 67};

// Five tunes of two short notes each, tune n on note kNotes[n - 1].
QString shortTunes()
{
    QString text = u"%abc\r\n\r\n"_s;
    for (int n = 1; n <= 5; ++n)
        text += u"X:%1\r\nT:Tune %1\r\nL:1/16\r\nQ:1/4=480\r\nK:C\r\n%2%2|\r\n\r\n"_s.arg(n).arg(kNotes[n - 1]);
    return text;
}

// Two tunes of sixteen quarter notes, four seconds each.
QString longTunes()
{
    QString text = u"%abc\r\n\r\n"_s;
    for (int n = 1; n <= 2; ++n)
        text += u"X:%1\r\nT:Long %1\r\nL:1/4\r\nQ:1/4=240\r\nK:C\r\n%2%2%2%2|%2%2%2%2|%2%2%2%2|%2%2%2%2|\r\n\r\n"_s.arg(n).arg(kNotes[n - 1]);
    return text;
}

class FilePlayerTest : public PlayerRigTest
{
protected:
    void SetUp() override
    {
        PlayerRigTest::SetUp();
        ASSERT_TRUE(m_library.createRootAndTrash(m_home.filePath(u"trash"_s)));
        m_filePlayer = std::make_unique<FilePlayer>(m_library.store(), *m_controller,
                                                    [this](const QString &key) { select(key); });
        // The pause between tunes is cut to 20 ms to keep the tests short.
        m_filePlayer->tm_nextTune.setInterval(20);
    }

    void TearDown() override
    {
        // The player goes before the rig it was built on.
        m_filePlayer.reset();
        PlayerRigTest::TearDown();
    }

    void open(const QString &text)
    {
        const Result<QString> file = m_library.AddStringFile(u"/home/u/set.abc"_s, text, false, true, false);
        ASSERT_TRUE(file) << file.error().toStdString();
        gKFileCur = *file;
    }
    // The file node's second child holds the tunes in order; n counts from 1.
    QString tuneKey(int n) const { return m_library.store().node(gKFileCur)->child(1)->child(n - 1)->key; }
    int tuneNumber(const QString &key) const
    {
        return m_library.store().node(key)->row + 1;
    }
    // As a click on the tune in the tree shows it.
    void select(const QString &key)
    {
        gKTuneCur = key;
        m_source.editor = *m_library.GetStringTune(key);
        m_order << tuneNumber(key);
        // Recorded before the new tune plays, these are the place and length of the tune just
        // left.
        m_positionsWhenLeft << m_transport->positionTicks();
        m_lengthsWhenLeft << m_transport->lengthTicks();
    }
    // Greying a tune's node is what the filtered mode looks at.
    void grey(int n) { m_library.store().node(tuneKey(n))->foreColor = NodeColour::tuneFilter; }

    Library m_library;
    std::unique_ptr<FilePlayer> m_filePlayer;
    QList<int> m_order;
    QList<int> m_positionsWhenLeft;
    QList<int> m_lengthsWhenLeft;
};
} // namespace

TEST_F(FilePlayerTest, PlaysFromTheCurrentTuneRoundTheFileUntilStop)
{
    open(shortTunes());
    gKTuneCur = tuneKey(3);
    m_panel.chk_Loop.setChecked(true);
    m_filePlayer->mnu_PlayFile_Click(0);
    // Playing a file unticks the loop, which would hold one tune.
    EXPECT_FALSE(m_panel.chk_Loop.isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(m_order.size() >= 6, 30000);
    // From tune 3 the play goes round the end of the file back to 1 and on.
    EXPECT_EQ(m_order.mid(0, 6), (QList<int>{3, 4, 5, 1, 2, 3}));
    QList<int> heard;
    for (int n : {3, 4, 5, 1, 2})
        heard << kKeys[n - 1] << kKeys[n - 1];
    EXPECT_EQ(m_sink->keys(u"noteOn"_s).mid(0, 10), heard);
    EXPECT_TRUE(m_prompter->shown.isEmpty());

    // Stop must leave nothing that could start a further tune: after posted events are run, no new
    // tune has been shown.
    m_controller->bt_Midi_Click(2, true);
    EXPECT_FALSE(m_filePlayer->isRunning());
    EXPECT_FALSE(m_controller->hasPerformance());
    // Nothing is left to start the next tune: no pause timer, no events queued.
    const qsizetype played = m_order.size();
    EXPECT_FALSE(m_filePlayer->tm_nextTune.isActive());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_order.size(), played);
}

TEST_F(FilePlayerTest, EachTuneIsHeardAsOftenAsTheRepeatSettingSays)
{
    open(shortTunes());
    gIni->writeValue(u"Player"_s, u"nbRepeat"_s, u"2"_s);
    m_filePlayer->mnu_PlayFile_Click(0);
    QTRY_VERIFY_WITH_TIMEOUT(m_order.size() >= 3, 30000);
    m_controller->bt_Midi_Click(2, true);
    EXPECT_EQ(m_order.mid(0, 3), (QList<int>{1, 2, 3}));
    // A repeat setting of 2 plays each tune twice: four note-ons per tune.
    EXPECT_EQ(m_sink->keys(u"noteOn"_s).mid(0, 8), (QList<int>{60, 60, 60, 60, 62, 62, 62, 62}));

    // The next Play of the player alone plays once again.
    m_sink->clear();
    // The repeat applies to file play only; a later Play of the player alone plays the tune once.
    m_controller->playFromStart();
    QTRY_VERIFY_WITH_TIMEOUT(!m_controller->hasPerformance(), 20000);
    EXPECT_EQ(m_sink->keys(u"noteOn"_s).size(), 2);
}

TEST_F(FilePlayerTest, TheFilteredModeSkipsGreyedTunesAndPlaysNothingWhenAllAre)
{
    open(shortTunes());
    gKTuneCur = tuneKey(2);
    grey(2);
    grey(4);
    m_filePlayer->mnu_PlayFile_Click(1);
    QTRY_VERIFY_WITH_TIMEOUT(m_order.size() >= 4, 30000);
    m_controller->bt_Midi_Click(2, true);
    // Started on greyed tune 2, the filtered mode moves to 3 and then skips 4 and 2 as it goes
    // round.
    EXPECT_EQ(m_order.mid(0, 4), (QList<int>{3, 5, 1, 3}));

    for (int n : {1, 3, 5})
        grey(n);
    m_order.clear();
    // With every tune greyed, the filtered mode starts nothing and shows no tune.
    m_filePlayer->mnu_PlayFile_Click(1);
    EXPECT_FALSE(m_filePlayer->isRunning());
    EXPECT_FALSE(m_controller->hasPerformance());
    EXPECT_TRUE(m_order.isEmpty());

    // The other modes play greyed tunes.
    m_filePlayer->mnu_PlayFile_Click(0);
    // Mode 0 starts at once from the current tune, greyed or not.
    EXPECT_TRUE(m_filePlayer->isRunning());
    EXPECT_EQ(m_order, QList<int>{3});
    m_controller->bt_Midi_Click(2, true);
}

// 6000 DirectMusic units are 7.8 quarter notes: two seconds of a tune of four.
TEST_F(FilePlayerTest, QuickScanMovesOnAfterTheBeginningOfEachTune)
{
    open(longTunes());
    gIni->writeValue(u"Player"_s, u"nbRepeat"_s, u"3"_s);
    m_filePlayer->mnu_PlayFile_Click(2);
    QTRY_VERIFY_WITH_TIMEOUT(m_order.size() >= 2, 30000);
    m_controller->bt_Midi_Click(2, true);
    EXPECT_EQ(m_order.mid(0, 2), (QList<int>{1, 2}));
    const int division = m_transport->division();
    // Tune 1 was left after 6000 units, converted to ticks at 768 units per quarter note, and
    // before its end. Tune 1 was heard at least eight times but fewer than its sixteen notes,
    // though the repeat setting is 3.
    EXPECT_GT(m_positionsWhenLeft[1], 6000 * division / 768);
    EXPECT_LT(m_positionsWhenLeft[1], m_lengthsWhenLeft[1]);
    EXPECT_GE(m_sink->keys(u"noteOn"_s).count(60), 8);
    EXPECT_LT(m_sink->keys(u"noteOn"_s).count(60), 16);
}

TEST_F(FilePlayerTest, AFileWithoutTunesOrNoCurrentFileDoesNothing)
{
    // No current file is set yet.
    m_filePlayer->mnu_PlayFile_Click(0);
    EXPECT_FALSE(m_filePlayer->isRunning());
    // A file with a header and no tunes.
    open(u"%abc\r\nL:1/8\r\n"_s);
    m_filePlayer->mnu_PlayFile_Click(0);
    EXPECT_FALSE(m_filePlayer->isRunning());
    EXPECT_FALSE(m_controller->hasPerformance());
}
