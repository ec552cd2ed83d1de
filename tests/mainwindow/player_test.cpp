#include "mainwindowfixture.h"

#include "library/library.h"
#include "platform/miditransport.h"
#include "player/playcommand.h"
#include "player/playercontroller.h"
#include "testpaths.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
enum { Rewind, Play, Stop, Pause };

// Five short tunes, each a few notes of its own.
QString fiveTunes()
{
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
        ASSERT_TRUE(m_tunes.isValid());
        path = m_tunes.filePath(u"five.abc"_s);
        writeBytes(path, fiveTunes().toUtf8());
        window = build();
        fileKey = window->FichierOuvrir(path, false, true, false);
        ASSERT_FALSE(fileKey.isEmpty());
    }

    void TearDown() override
    {
        window.reset();
        gKTuneCur.clear();
        gKFileCur.clear();
        MainWindowTest::TearDown();
    }

    // The key of tune n (1 to 5) of the file.
    QString tuneKey(int n) const
    {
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
    ASSERT_TRUE(QDir().mkpath(PlayWorkingFiles::inCache().abcFile));

    button(Play)->click();
    ASSERT_EQ(prompter->shown.size(), 1);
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
    player().bt_Midi_Click(Play, true);
    EXPECT_EQ(prompter->shown.size(), 2);
    EXPECT_TRUE(player().hasPerformance());
    EXPECT_TRUE(button(Play)->isChecked());
    EXPECT_TRUE(button(Stop)->isEnabled());
    EXPECT_EQ(window->lab_tunePlay->text(), caption);
    button(Stop)->click();
    EXPECT_FALSE(player().hasPerformance());
}

// abc2midi that writes a file the player cannot load.
TEST_F(MainPlayerTest, AMidiFileThePlayerCannotLoadLeavesItIdleWithStopDisabled)
{
    QTemporaryDir bin;
    const QString fake = bin.filePath(u"abc2midi"_s);
    writeBytes(fake, "#!/bin/sh\nfor last; do :; done\nprintf 'not a MIDI file' > \"$last\"\n");
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    gToolAbc2midi = fake;
    window->SimulerNodeClick(tuneKey(2));

    button(Play)->click();
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith(u"Context: BtMidiClick"_s)) << prompter->shown[0].text.toStdString();
    EXPECT_FALSE(player().hasPerformance());
    EXPECT_FALSE(button(Play)->isChecked());
    EXPECT_FALSE(button(Stop)->isEnabled());
    EXPECT_TRUE(button(Play)->isEnabled());
    EXPECT_EQ(window->lab_tunePlay->text(), u"..."_s);
}
