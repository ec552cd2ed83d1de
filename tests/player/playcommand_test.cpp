/*
 * Tests how the play command runs abc2midi to turn the working ABC text into MIDI bytes. Each test
 * points the user folder at a temporary directory and runs a small bash script as abc2midi, which
 * either records its arguments and then runs the installed abc2midi, or fails in a chosen way.
 * Every play first calls writePlayText to write the working ABC file, then makePlayMidi to run the
 * tool and return the MIDI file's bytes or an error text. Other tests check that the working files
 * are removed and how MIDI error texts are laid out.
 */
#include "player/playcommand.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "platform/filesizesignal.h"
#include "player/midierrorbox.h"

#include "testpaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class PlayCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The working files are looked for under user/cache inside this folder, which is where the
        // tests below read them back.
        gDirUser = m_home.path();
        // English makes GetLangString return the message texts the assertions compare against.
        gLangue = u"English"_s;
        gCmdAbc2midi = u" -o "_s;
    }

    // A stand-in for abc2midi: a bash script with the given body.
    void fakeAbc2midi(const QString &body)
    {
        gToolAbc2midi = m_home.filePath(u"abc2midi"_s);
        // The script gets a bash first line and the body on a line of its own; owner execute
        // permission lets it be run as a program.
        writeBytes(gToolAbc2midi, (u"#!/bin/bash\n"_s + body + u'\n').toUtf8());
        QFile::setPermissions(gToolAbc2midi, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir m_home;
};
} // namespace

TEST_F(PlayCommandTest, Abc2midiGetsTheWorkingFileFirstThenItsOptions)
{
    // The script writes each argument on its own line into a file beside the first argument, which
    // is the working ABC file in user/cache, then hands over to the installed abc2midi with the
    // same arguments.
    fakeAbc2midi(u"printf '%s\\n' \"$@\" > \"$(dirname \"$1\")/arguments\"; exec /usr/bin/abc2midi \"$@\""_s);
    // The double space between the options must not give an empty argument: the recorded list
    // holds exactly four entries.
    gCmdAbc2midi = u" -RS  -o "_s;
    ASSERT_TRUE(writePlayText(u"X:1\r\nK:C\r\nCDEF|\r\n"_s).ok());
    const Result<QByteArray> midi = makePlayMidi();
    ASSERT_TRUE(midi.ok()) << midi.error().toStdString();
    EXPECT_EQ(*midi, readBytes(PlayWorkingFiles::inCache().midiFile));

    const PlayWorkingFiles files = PlayWorkingFiles::inCache();
    const QString arguments = QString::fromUtf8(readBytes(m_home.filePath(u"user/cache/arguments"_s)));
    EXPECT_EQ(arguments.split(u'\n', Qt::SkipEmptyParts),
              (QStringList{files.abcFile, u"-RS"_s, u"-o"_s, files.midiFile}));
}

TEST_F(PlayCommandTest, NoMidiFileIsTriedTwiceThenReportedWithAbc2midisErrors)
{
    // This script only counts its runs and prints abc2midi-like lines; it never writes a MIDI
    // file.
    fakeAbc2midi(u"echo run >> \"$(dirname \"$1\")/runs\"\n"
                 "echo 'Warning in line-char 1-0 : No M: in header'\n"
                 "echo 'Error in line-char 3-4 : Bad note'"_s);
    ASSERT_TRUE(writePlayText(u"X:1\r\nK:C\r\nCDEF|\r\n"_s).ok());
    // A MIDI file left from an earlier tune must not be taken as success.
    writeBytes(PlayWorkingFiles::inCache().midiFile, "MThd of an earlier tune");

    const Result<QByteArray> midi = makePlayMidi();
    ASSERT_FALSE(midi.ok());
    // Two lines in runs show that a missing MIDI file brings exactly one more try.
    EXPECT_EQ(readBytes(m_home.filePath(u"user/cache/runs"_s)), "run\nrun\n");
    // The Warning line is left out: only the Error line follows the play-error text.
    const QString expectedEnd = u"\r\n\r\n"_s + GetLangString(u"Msg"_s, u"<playError>"_s)
                                + u"\r\n\r\nError in line-char 3-4 : Bad note"_s;
    EXPECT_TRUE(midi.error().endsWith(expectedEnd)) << midi.error().toStdString();
    EXPECT_TRUE(midi.error().startsWith(u"The program abc2midi ended"_s)) << midi.error().toStdString();
}

// A full disk, made by a file-size limit on abc2midi alone: it exits with 1
// and leaves its file cut, which never reaches the player.
TEST_F(PlayCommandTest, ACutMidiFileIsReportedAndNotPlayed)
{
    // With SIGXFSZ ignored, going past the limit makes abc2midi's write fail instead of killing
    // it, so it can still print its error and exit with 1.
    ignoreFileSizeSignal();
    fakeAbc2midi(u"ulimit -f 1\nexec /usr/bin/abc2midi \"$@\""_s);
    // Forty bars give a MIDI file larger than the one-block limit.
    ASSERT_TRUE(writePlayText(u"X:1\r\nT:Long\r\nL:1/8\r\nK:C\r\n"_s + u"CDEF GABc|\r\n"_s.repeated(40)).ok());

    const Result<QByteArray> midi = makePlayMidi();
    ASSERT_FALSE(midi.ok());
    EXPECT_TRUE(midi.error().startsWith(u"abc2midi could not finish its MIDI file (exit code 1): "
                                        "MIDI read/write error"_s))
        << midi.error().toStdString();
    EXPECT_TRUE(midi.error().endsWith(u"\r\n\r\n"_s + GetLangString(u"Msg"_s, u"<playError>"_s)));
}

TEST_F(PlayCommandTest, StopRemovesOnlyThePlayersWorkingFiles)
{
    const PlayWorkingFiles files = PlayWorkingFiles::inCache();
    const QString scoreFile = m_home.filePath(u"user/cache/tmp.abc"_s);
    writeBytes(files.abcFile, "X:1");
    writeBytes(files.midiFile, "MThd");
    writeBytes(scoreFile, "X:1");
    removePlayWorkingFiles();
    EXPECT_FALSE(QFile::exists(files.abcFile));
    EXPECT_FALSE(QFile::exists(files.midiFile));
    // tmp.abc sits in the same cache folder but is not one of the player's two working files.
    EXPECT_TRUE(QFile::exists(scoreFile));
}

TEST(MidiErrorBox, ShowsContextCodeAndDescriptionInItsLayout)
{
    EXPECT_EQ(midiErrorText(2, u"Context: Drone ON > midiOutOpen"_s),
              u"* * * MIDI Error * * *\r\n\r\nContext: Drone ON > midiOutOpen\r\n\r\nReturn code: 2\r\n\r\n"
              "------------------\r\n\r\n"
              "No MIDI output is available: the software synthesizer could not be started."_s);
    // A code with no known description still gets the same layout, ending with Unknown error.
    EXPECT_TRUE(midiErrorText(999, u"midiOutShortMsg"_s).endsWith(u"\r\n\r\nUnknown error."_s));
}
