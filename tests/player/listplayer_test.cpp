/*
 * Runs a ListPlayer over a library file of three tunes and checks how a list of entries, each a
 * tune key with a play count, is shown and heard. The player calls back with each entry's key; the
 * fixture's show makes the tune current and loads its text, records its number, and returns false
 * for a key with no node, which makes the player skip the entry. Tests also check that Stop ends a
 * list play and that a list play and a FilePlayer on the same controller each stop the other on
 * starting.
 */
#include "player/listplayer.h"

#include "app/general.h"
#include "library/library.h"
#include "platform/miditransport.h"
#include "player/fileplayer.h"
#include "player/playercontroller.h"

#include "playerfixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Three tunes of two short notes each: C, D and E.
const QString kTunes = u"%abc\r\n\r\n"
                       "X:1\r\nT:One\r\nL:1/16\r\nQ:1/4=480\r\nK:C\r\nCC|\r\n\r\n"
                       "X:2\r\nT:Two\r\nL:1/16\r\nQ:1/4=480\r\nK:C\r\nDD|\r\n\r\n"
                       "X:3\r\nT:Three\r\nL:1/4\r\nQ:1/4=240\r\nK:C\r\nEEEE|EEEE|EEEE|EEEE|\r\n\r\n"_s;

class ListPlayerTest : public PlayerRigTest
{
protected:
    void SetUp() override
    {
        PlayerRigTest::SetUp();
        ASSERT_TRUE(m_library.createRootAndTrash(m_home.filePath(u"trash"_s)));
        const Result<QString> file = m_library.AddStringFile(u"/home/u/list.abc"_s, kTunes, false, true, false);
        ASSERT_TRUE(file) << file.error().toStdString();
        m_file = *file;
        // The show callback's result tells the player whether the entry's tune still exists.
        m_listPlayer = std::make_unique<ListPlayer>(*m_controller, [this](const QString &key) { return show(key); });
        // The pause between entries is cut to 20 ms.
        m_listPlayer->tm_nextTune.setInterval(20);
    }

    void TearDown() override
    {
        m_listPlayer.reset();
        PlayerRigTest::TearDown();
    }

    QString tuneKey(int n) const { return m_library.store().node(m_file)->child(1)->child(n - 1)->key; }

    // As a click on the entry shows its tune.
    bool show(const QString &key)
    {
        const LibraryNode *tune = m_library.store().node(key);
        if (!tune)
            return false;
        gKTuneCur = key;
        m_source.editor = *m_library.GetStringTune(key);
        m_shown << tune->row + 1;
        return true;
    }

    Library m_library;
    QString m_file;
    std::unique_ptr<ListPlayer> m_listPlayer;
    QList<int> m_shown;
};

} // namespace

TEST_F(ListPlayerTest, PlaysEachEntryAsOftenAsItsCountThenStops)
{
    m_panel.chk_Loop.setChecked(true);
    m_listPlayer->play({{tuneKey(2), 1}, {tuneKey(1), 3}});
    // Starting a list play unticks the loop.
    EXPECT_FALSE(m_panel.chk_Loop.isChecked()) << "the loop would hold the first tune for ever";
    QTRY_VERIFY_WITH_TIMEOUT(!m_listPlayer->isRunning(), 30000);
    EXPECT_EQ(m_shown, (QList<int>{2, 1}));
    // Each entry is shown once however often it plays: tune 2 once gives two D's, tune 1 three
    // times gives six C's.
    EXPECT_EQ(m_sink->keys(u"noteOn"_s), (QList<int>{62, 62, 60, 60, 60, 60, 60, 60}));
    EXPECT_FALSE(m_controller->hasPerformance()) << "Stop pressed after the last tune";
    EXPECT_TRUE(m_prompter->shown.isEmpty());

    m_sink->clear();
    m_controller->playFromStart();
    QTRY_VERIFY_WITH_TIMEOUT(!m_controller->hasPerformance(), 20000);
    // The count applies to the list play only; the player alone plays the tune once.
    EXPECT_EQ(m_sink->keys(u"noteOn"_s).size(), 2) << "the player alone plays once again";
}

TEST_F(ListPlayerTest, StopDuringATuneEndsTheListPlay)
{
    m_listPlayer->play({{tuneKey(3), 2}, {tuneKey(1), 1}});
    QTRY_VERIFY_WITH_TIMEOUT(!m_sink->keys(u"noteOn"_s).isEmpty(), 20000);
    // Stop pressed during the first entry's long tune ends the whole list, and its second entry is
    // never shown.
    m_controller->bt_Midi_Click(2, true);
    EXPECT_FALSE(m_listPlayer->isRunning());
    EXPECT_FALSE(m_listPlayer->tm_nextTune.isActive()) << "the next entry never starts";
    EXPECT_EQ(m_shown, QList<int>{3});
    EXPECT_FALSE(m_controller->hasPerformance());
}

TEST_F(ListPlayerTest, EntriesWhoseTuneIsGoneAreSkippedAndAnEmptyListStopsAtOnce)
{
    // An empty list stops at once, showing nothing.
    m_listPlayer->play({});
    EXPECT_FALSE(m_listPlayer->isRunning());
    EXPECT_TRUE(m_shown.isEmpty());

    // The first key has no node and is skipped; the second entry's count of 0 still plays tune 1
    // once.
    m_listPlayer->play({{u"_file9_tune1"_s, 2}, {tuneKey(1), 0}});
    QTRY_VERIFY_WITH_TIMEOUT(!m_listPlayer->isRunning(), 30000);
    EXPECT_EQ(m_shown, QList<int>{1});
    EXPECT_EQ(m_sink->keys(u"noteOn"_s), (QList<int>{60, 60})) << "a count of 0 plays the tune once";
}

TEST_F(ListPlayerTest, AListPlayStartedDuringAFilePlayTakesOverAlone)
{
    QList<QString> selectedByFilePlayer;
    FilePlayer filePlayer(m_library.store(), *m_controller, [&](const QString &key) {
        selectedByFilePlayer << key;
        show(key);
    });
    filePlayer.tm_nextTune.setInterval(20);
    gKFileCur = m_file;
    // The file play starts on the long tune 3.
    gKTuneCur = tuneKey(3);
    filePlayer.mnu_PlayFile_Click(0);
    ASSERT_TRUE(filePlayer.isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!m_sink->keys(u"noteOn"_s).isEmpty(), 20000);

    m_shown.clear();
    m_sink->clear();
    m_listPlayer->play({{tuneKey(1), 2}});
    // Starting the list stops the file player on the spot.
    EXPECT_FALSE(filePlayer.isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!m_listPlayer->isRunning(), 30000);
    EXPECT_EQ(selectedByFilePlayer, QList<QString>{tuneKey(3)});
    EXPECT_EQ(m_shown, QList<int>{1});
    const QList<int> keys = m_sink->keys(u"noteOn"_s);
    // Tune 1 twice gives four C's from the first C on; what comes before can only be the rest of
    // tune 3's E's.
    EXPECT_EQ(keys.mid(keys.indexOf(60)), (QList<int>{60, 60, 60, 60})) << "before it, at most the end of tune 3";

    m_listPlayer->play({{tuneKey(2), 1}});
    // Starting a file play in turn stops the list player.
    filePlayer.mnu_PlayFile_Click(0);
    EXPECT_FALSE(m_listPlayer->isRunning()) << "the file play takes over the other way round too";
    m_controller->bt_Midi_Click(2, true);
}
