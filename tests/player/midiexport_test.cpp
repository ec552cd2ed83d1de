/*
 * Tests the MIDI export in two parts. The first part covers the pure helpers that propose file
 * names, number target files, renumber X: lines and read a header tempo. The second runs
 * MidiExport end to end on a library file, a library tune or raw ABC text. abc2midi, either the
 * real tool or a script written by the test, runs on a working copy in the user cache, and its
 * files are moved to the chosen targets, where midi2abc reads the music back. A FakeDialog answers
 * the save dialog and a ScriptedPrompter records message boxes, so failures are judged by box text
 * and by which old files survive.
 */
#include "player/midiexport.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "core/tooloutcome.h"
#include "library/library.h"
#include "platform/filesizesignal.h"

#include "filesizelimit.h"
#include "scriptedprompter.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Tune n plays kNoteNames[n - 1], so tunesText serves at most twelve tunes.
const QStringList kNoteNames = u"C D E F G A B c d e f g"_s.split(u' ');

// Tune n of the file plays its own note four times, so that its MIDI file
// tells which tune it holds.
QString tunesText(int count, bool sameNumber = false)
{
    // tunesText(2) gives X:1 "Tune 1" playing CCCC and X:2 "Tune 2" playing DDDD after the shared
    // header. With sameNumber, every tune is X:1, but the titles and notes stay apart.
    QString text = u"%abc\r\nL:1/4\r\nQ:1/4=120\r\n\r\n"_s;
    for (int n = 1; n <= count; ++n)
        text += u"X:%1\r\nT:Tune %2\r\nK:C\r\n%3%3%3%3|\r\n\r\n"_s.arg(sameNumber ? 1 : n).arg(n).arg(kNoteNames[n - 1]);
    return text;
}

// The music midi2abc reads back from a MIDI file, e.g. "ee ee".
QString musicOf(const QString &midiFile)
{
    QProcess midi2abc;
    midi2abc.start(u"/usr/bin/midi2abc"_s, {midiFile});
    // A midi2abc that does not finish within 30 s yields an empty string, which matches no
    // expected music.
    if (!midi2abc.waitForFinished(30000))
        return {};
    const QStringList lines = QString::fromLocal8Bit(midi2abc.readAllStandardOutput()).split(u'\n');
    // The notes are on the line after "V:1"; without that line the result is empty.
    const qsizetype voice = lines.indexOf(u"V:1"_s);
    return voice < 0 ? QString() : lines.value(voice + 1).trimmed();
}

QString expectedMusic(int tune)
{
    const QString note = kNoteNames[tune - 1];
    // The note twice, a space, then the note twice again: tune 3 gives "EE EE".
    return note + note + u' ' + note + note;
}

// An export of a tune or a file, and one of the files it writes.
struct ExportCase
{
    const char *why;
    QString source;
    QString outFile;
    QString target;
};

// Records the arguments of each call and returns answer; an unset answer makes the export stop, as
// a cancelled dialog would.
struct FakeDialog : MidiSaveDialog
{
    std::optional<QString> answer;
    QString title, proposedName, folder;
    int calls = 0;

    std::optional<QString> chooseMidiFile(const QString &t, const QString &name, const QString &f) override
    {
        ++calls;
        title = t;
        proposedName = name;
        folder = f;
        return answer;
    }
};

class MidiExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a fresh home and output folder; a failed assertion here skips the test
        // body.
        ASSERT_TRUE(m_home.isValid() && m_out.isValid());
        gDirUser = m_home.path();
        gLangue = u"English"_s;
        gToolAbc2midi = u"/usr/bin/abc2midi"_s;
        gCmdAbc2midi = u" -o "_s;
        // Cleared so that one test's chosen folder cannot steer the next test's dialog.
        gLastExportDir.clear();
        m_ini = std::make_unique<IniFile>(m_home.filePath(u"fidcrest.ini"_s));
        // gIni points into the fixture, and TearDown clears it before m_ini is destroyed.
        gIni = m_ini.get();
        prompter = ScriptedPrompter::install();
        ASSERT_TRUE(library.createRootAndTrash(m_home.filePath(u"trash"_s)));
    }

    void TearDown() override
    {
        gIni = nullptr;
        gLastExportDir.clear();
    }

    QString addFile(const QString &text, const QString &path = u"/home/u/Music/set.abc"_s)
    {
        // On failure, the library's error is printed and an empty key is returned.
        const Result<QString> key = library.AddStringFile(path, text, false, true, false);
        EXPECT_TRUE(key) << key.error().toStdString();
        return key ? *key : QString();
    }
    QString tuneKey(const QString &fileKey, int n) const
    {
        // Tunes are the children of the file node's second child, with n counting from 1.
        return library.store().node(fileKey)->child(1)->child(n - 1)->key;
    }
    QString exportTo(const QString &source, const QString &outFile, const QString &editorText = {})
    {
        // A new exporter for each call, so only the library, the dialog and the globals carry over
        // from one export to the next. An empty outFile makes the exporter ask the dialog.
        MidiExport exporter(library, dialog, editorText);
        return exporter.ExportToMidi(source, outFile);
    }
    QString out(const QString &name) const { return m_out.filePath(name); }
    QString workingText() const
    {
        // The working copy that abc2midi runs on, read back to check what the exporter wrote into
        // it.
        return QString::fromUtf8(readBytes(gDirUser + u"/user/cache/midiexport/tmp_mid.abc"_s));
    }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ScriptedPrompter::Shown &box : prompter->shown)
            texts << box.text;
        return texts;
    }

    Library library;
    FakeDialog dialog;
    ScriptedPrompter *prompter = nullptr;

private:
    QTemporaryDir m_home;
    QTemporaryDir m_out;
    std::unique_ptr<IniFile> m_ini;
};
} // namespace

TEST(MidiExportNames, ProposedNamesAndNumberedTargets)
{
    // Characters such as ':', '/', '?', '<', '|', '*', '"' and '>' become '_'. The title keeps its
    // first 20 characters ("The Longest Title Of"), a leading space is kept, and no T: line gives
    // no name.
    EXPECT_EQ(proposedTuneMidiName(u"X:1\r\nT:Reel: Blue/Green?\r\nK:C\r\n"), u"Reel_ Blue_Green_.mid"_s);
    EXPECT_EQ(proposedTuneMidiName(u"X:1\r\nT:The Longest Title Of Them All\r\n"), u"The Longest Title Of.mid"_s);
    EXPECT_EQ(proposedTuneMidiName(u"X:1\r\nT: Air\r\n"), u" Air.mid"_s);
    EXPECT_EQ(proposedTuneMidiName(u"X:1\nT:<a|b*c\"d>\nK:C"), u"_a_b_c_d_.mid"_s);
    EXPECT_EQ(proposedTuneMidiName(u"X:1\r\nK:C\r\n"), QString());

    // Only the last extension is replaced, a name without one gets .mid, and "<new>" gives no
    // name.
    EXPECT_EQ(proposedFileMidiName(u"/home/u/reels.abc"_s), u"reels.mid"_s);
    EXPECT_EQ(proposedFileMidiName(u"/home/u/old.reels.abc"_s), u"old.reels.mid"_s);
    EXPECT_EQ(proposedFileMidiName(u"/home/u/reels"_s), u"reels.mid"_s);
    EXPECT_EQ(proposedFileMidiName(u"<new>"_s), QString());

    const struct
    {
        const char *why;
        QString outFile;
        QString target;
    } targets[] = {
        {"the number goes before .mid", u"/m/reels.mid"_s, u"/m/reels2.mid"_s},
        {"an upper-case extension is the extension", u"/m/set.MID"_s, u"/m/set2.MID"_s},
        {"never into a folder name", u"/m.mid/set.mid"_s, u"/m.mid/set2.mid"_s},
        {"a name without .mid gets it", u"/m.mid/set"_s, u"/m.mid/set2.mid"_s},
        {"only the final .mid counts", u"/m/a.mid.mid"_s, u"/m/a.mid2.mid"_s},
    };
    for (const auto &c : targets) {
        SCOPED_TRACE(c.why);
        // The number goes in before a final .mid in either case, or before an added .mid.
        EXPECT_EQ(numberedMidiTarget(c.outFile, 2), c.target);
    }
}

TEST(MidiExportNames, EveryReferenceLineIsNumberedInOrder)
{
    int count = 0;
    // Lines starting with X: get 1, 2 and 3 in order; leading spaces are dropped, as " X: 7"
    // shows, and an empty X: is included. "w:X:no" is left alone, since its X: is not at the
    // line's start, and count is set to three.
    const QString renumbered = renumberTunes(u"%abc\r\nX:7\r\nT:A\r\nw:X:no\r\n X: 7\r\nT:B\r\nX:\r\nT:C\r\n"_s, count);
    EXPECT_EQ(renumbered, u"%abc\r\nX:1\r\nT:A\r\nw:X:no\r\nX:2\r\nT:B\r\nX:3\r\nT:C\r\n"_s);
    EXPECT_EQ(count, 3);
}

TEST_F(MidiExportTest, ATuneGetsTheHeaderTempoAndOneFile)
{
    const QString file = addFile(u"%abc\r\nQ:1/4=120\r\nL:1/8\r\n\r\nX:4\r\nT:Reel: Blue/Green?\r\nK:G\r\nGABc|\r\n"_s);
    dialog.answer = out(u"reel"_s);
    const QString editor = u"X:4\r\nT:Reel: Blue/Green?\r\nK:G\r\nGABc|\r\n"_s;

    // The editor text is what gets exported; the header around it comes from the library file.
    const QString result = exportTo(tuneKey(file, 1), {}, editor);
    EXPECT_TRUE(result.startsWith(u"* * * Return message from abc2midi * * *\r\n"_s)) << result.toStdString();
    // No "Writing" line for a single tune, unlike the file exports below.
    EXPECT_FALSE(result.contains(u"Writing"_s));
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(dialog.proposedName, u"Reel_ Blue_Green_.mid"_s);
    EXPECT_EQ(dialog.title, GetLangString(u"Msg"_s, u"<exportTuneMidi>"_s));
    // The header's Q:1/4=120 reaches the working copy as "Q:120", placed right after the X: line.
    EXPECT_TRUE(workingText().startsWith(u"X:4\r\nQ:120\r\nT:Reel: Blue/Green?\r\n"_s)) << workingText().toStdString();
    // The answer "reel" had no extension, so the file is written as reel.mid.
    EXPECT_TRUE(QFileInfo(out(u"reel.mid"_s)).size() > 0);
    // The folder of the chosen file, with a trailing slash, is remembered for the next dialog.
    EXPECT_EQ(gLastExportDir, QFileInfo(out(u"reel"_s)).absolutePath() + u'/');
}

TEST_F(MidiExportTest, HeaderTempoLines)
{
    const struct
    {
        const char *why;
        QString header;
        int tempo;
    } cases[] = {
        {"after the equals sign", u"Q:1/4=96"_s, 96},
        {"a plain number", u"Q:90"_s, 90},
        {"no tempo line", u"M:6/8"_s, 0},
        {"lower case is no tempo field", u"q:80"_s, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString file = addFile(u"%abc\r\n"_s + c.header + u"\r\n\r\nX:1\r\nT:A\r\nK:C\r\nCDE|\r\n"_s,
                                     u"/home/u/%1.abc"_s.arg(c.tempo));
        // The tempo is the number after '=' or the plain value, and 0 when there is no upper-case
        // Q: line.
        EXPECT_EQ(GetFileTempo(library, file), c.tempo);
    }
}

TEST_F(MidiExportTest, TwelveTunesMakeTwelveFilesNumberedInTuneOrder)
{
    const QString file = addFile(tunesText(12));
    dialog.answer = out(u"set.mid"_s);

    const QString result = exportTo(file, {});
    EXPECT_EQ(dialog.proposedName, u"set.mid"_s);
    EXPECT_EQ(dialog.title, GetLangString(u"Msg"_s, u"<exportFileMidi>"_s));
    EXPECT_TRUE(result.startsWith(u"* * * Return message from abc2midi * * *\r\n"_s));
    // One Deleting line and one Writing line per tune. The targets are set1.mid to set12.mid in
    // tune order, and each holds its own tune's note.
    EXPECT_EQ(result.count(u"\r\nDeleting "_s), 12);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const QString target = out(u"set%1.mid"_s.arg(n));
        EXPECT_TRUE(result.contains(u"\r\nWriting "_s + QDir::toNativeSeparators(target)));
        EXPECT_EQ(musicOf(target), expectedMusic(n));
    }
}

// abc2midi names its files by X:; without renumbering, tunes of one number
// would overwrite each other.
TEST_F(MidiExportTest, TunesSharingANumberEachGetAFile)
{
    // Raw text, not a library key, so the dialog gets the <exportAbcMidi> title and a NewMidiFile
    // name.
    const QString text = tunesText(3, true);
    dialog.answer = out(u"dup.mid"_s);
    exportTo(text, {});
    EXPECT_EQ(dialog.title, GetLangString(u"Msg"_s, u"<exportAbcMidi>"_s));
    EXPECT_TRUE(dialog.proposedName.startsWith(u"NewMidiFile"_s));
    // Three tunes all numbered X:1 still give three files, the third holding the third tune.
    EXPECT_EQ(QDir(out({})).entryList({u"dup*.mid"_s}, QDir::Files).size(), 3);
    EXPECT_EQ(musicOf(out(u"dup3.mid"_s)), expectedMusic(3));
}

TEST_F(MidiExportTest, OtherWorkingFilesOfTheCacheAreLeftAlone)
{
    const QString cache = gDirUser + u"/user/cache"_s;
    QDir().mkpath(cache);
    // These files belong to other operations and must come through the export untouched.
    writeBytes(cache + u"/tmp9.mid"_s, "another operation's file");
    writeBytes(cache + u"/play.abc"_s, "X:1");
    // A given output file shows no dialog; the second of the two tunes goes to two2.mid.
    exportTo(tunesText(2), out(u"two.mid"_s));
    EXPECT_TRUE(QFileInfo::exists(out(u"two2.mid"_s)));
    EXPECT_EQ(readBytes(cache + u"/tmp9.mid"_s), "another operation's file");
    EXPECT_TRUE(QFileInfo::exists(cache + u"/play.abc"_s));
    EXPECT_EQ(dialog.calls, 0);
}

// Judged by the mode bits, so the case holds for root as well.
TEST_F(MidiExportTest, AReadOnlyTargetStopsTheExportAndKeepsWhatWasMoved)
{
    const QString second = out(u"set2.mid"_s);
    writeBytes(second, "kept");
    QFile::setPermissions(second, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    // The export stops at the read-only set2.mid and returns empty. set1.mid was already moved and
    // stays, set2.mid keeps its bytes, and set3.mid is never written.
    EXPECT_EQ(exportTo(tunesText(3), out(u"set.mid"_s)), QString());
    ASSERT_EQ(prompter->shown.size(), 1);
    // The box names the file in quotes with native separators, followed by the <readonlyFile>
    // text.
    EXPECT_EQ(prompter->shown[0].text,
              u"'"_s + QDir::toNativeSeparators(second) + u"'\r\n\r\n"_s + GetLangString(u"Msg"_s, u"<readonlyFile>"_s));
    EXPECT_EQ(musicOf(out(u"set1.mid"_s)), expectedMusic(1));
    EXPECT_EQ(readBytes(second), "kept");
    EXPECT_FALSE(QFileInfo::exists(out(u"set3.mid"_s)));
    QFile::setPermissions(second, QFile::ReadOwner | QFile::WriteOwner);
}

// Like every export, it writes through a link to the file the link names.
TEST_F(MidiExportTest, ALinkIsWrittenThroughToItsFile)
{
    const QString file = addFile(tunesText(2));
    QDir().mkpath(out(u"real"_s));
    // A tune to tune.mid, and a two-tune file whose second target, set2.mid, is the link; both put
    // tune 2 through the link.
    const ExportCase cases[] = {
        {"a tune", tuneKey(file, 2), out(u"tune.mid"_s), out(u"tune.mid"_s)},
        {"a file, one file a tune", file, out(u"set.mid"_s), out(u"set2.mid"_s)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString linked = out(u"real/linked.mid"_s);
        writeBytes(linked, "old");
        // The target is the link; linked is the real file, rewritten to "old" each round.
        ASSERT_TRUE(QFile::link(linked, c.target));
        EXPECT_FALSE(exportTo(c.source, c.outFile).isEmpty());
        // The link stays a link rather than being replaced by a plain file.
        EXPECT_TRUE(QFileInfo(c.target).isSymLink());
        EXPECT_EQ(musicOf(linked), expectedMusic(2));
        QFile::remove(c.target);
    }
    EXPECT_TRUE(prompter->shown.isEmpty());
}

// The old file goes only when abc2midi made a new one to take its place.
TEST_F(MidiExportTest, ATuneWithoutMidiLeavesTheOldFileAndSaysWhy)
{
    QTemporaryDir bin;
    const QString fake = bin.filePath(u"abc2midi"_s);
    // This abc2midi prints an error and writes no MIDI file.
    writeExecutable(fake, "#!/bin/sh\necho 'Error in line-char 3-0 : no music'\n");
    gToolAbc2midi = fake;
    const QString file = addFile(tunesText(1));
    writeBytes(out(u"old.mid"_s), "old");
    EXPECT_EQ(exportTo(tuneKey(file, 1), out(u"old.mid"_s)), QString());
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith(u"Context: ExportToMidi\r\n\r\n"_s));
    // The box ends with abc2midi's own output.
    EXPECT_TRUE(prompter->shown[0].text.endsWith(u"Error in line-char 3-0 : no music"_s)) << prompter->shown[0].text.toStdString();
    EXPECT_EQ(readBytes(out(u"old.mid"_s)), "old");
}

// The cache has room, the target's file system fills up half-way through
// the copy (it may be another one): abc2midi runs beyond the file-size
// limit, the program's copy to the target does not.
TEST_F(MidiExportTest, ACopyThatFailsPartWayKeepsTheOldFileAndSaysWhy)
{
    // Set to the default first, so the ignoring comes from ignoreFileSizeSignal and not from an
    // earlier test.
    std::signal(SIGXFSZ, SIG_DFL);
    ignoreFileSizeSignal();
    QTemporaryDir bin;
    gToolAbc2midi = bin.filePath(u"abc2midi"_s);
    // The script raises its own soft file-size limit before running the real tool, so only the
    // export's copy meets the limit set below.
    writeExecutable(gToolAbc2midi, "#!/bin/sh\nulimit -S -f unlimited\nexec /usr/bin/abc2midi \"$@\"\n");
    // Forty bars of eight notes, long enough for the copy to run past the 1024 limit.
    const QString longTune = u"X:1\r\nT:Long\r\nL:1/8\r\nK:C\r\n"_s + u"CDEF GABc|\r\n"_s.repeated(40);
    const QString file = addFile(u"%abc\r\n\r\n"_s + longTune);
    const ExportCase cases[] = {
        {"a tune", tuneKey(file, 1), out(u"tune.mid"_s), out(u"tune.mid"_s)},
        {"a file, one file a tune", file, out(u"set.mid"_s), out(u"set1.mid"_s)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        prompter->shown.clear();
        writeBytes(c.target, "old");
        QString result;
        {
            // The limit holds only for the export inside this block, so the test's own writes
            // afterwards are free of it.
            const FileSizeLimit limit(1024);
            result = exportTo(c.source, c.outFile);
        }
        EXPECT_EQ(result, QString());
        ASSERT_EQ(prompter->shown.size(), 1);
        EXPECT_TRUE(prompter->shown[0].text.startsWith(u"Context: ExportToMidi\r\n\r\nCannot write the file \""_s
                                                       + c.target + u"\": "_s))
            << prompter->shown[0].text.toStdString();
        EXPECT_EQ(readBytes(c.target), "old");
        // Hidden files are listed too, so a half-written file beside the target would show up.
        EXPECT_EQ(QDir(out({})).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(c.target).fileName()})
            << "no part of the new file is left beside it";
        QFile::remove(c.target);
    }
}

// A full disk, made by a file-size limit on abc2midi alone: it exits with 1
// and leaves its file cut. A fake that cuts the file and exits with 0 shows
// that the file itself is judged too. A file's export moves no file of a
// run that failed, not even the whole one of its short first tune.
TEST_F(MidiExportTest, ACutMidiFileLeavesTheOldFilesAndSaysWhy)
{
    ignoreFileSizeSignal();
    QTemporaryDir bin;
    const QString longTune = u"X:1\r\nT:Long\r\nL:1/8\r\nK:C\r\n"_s + u"CDEF GABc|\r\n"_s.repeated(40);
    const QString file = addFile(u"%abc\r\n\r\n"_s + longTune);
    const QString shortThenLong = addFile(u"%abc\r\n\r\nX:1\r\nT:Short\r\nK:C\r\nCDEF|\r\n\r\n"_s + longTune,
                                          u"/home/u/Music/two.abc"_s);
    // ulimit -f 1 makes abc2midi's writes fail early. With SIGXFSZ ignored, it gets a write error
    // instead of being killed, exits with 1 and leaves a cut file.
    const QByteArray diskFull = "#!/bin/sh\nulimit -f 1\nexec /usr/bin/abc2midi \"$@\"\n";
    const QByteArray cutAfterwards =
        "#!/bin/sh\n/usr/bin/abc2midi \"$@\"\nfor f in *.mid; do truncate -s 60 \"$f\"; done\n";
    const QString exitedWithOne = u"abc2midi could not finish its MIDI file (exit code 1): MIDI read/write error"_s;
    const QString cut = u"abc2midi did not write its MIDI file whole. Not a standard MIDI file: "_s;
    const struct
    {
        const char *why;
        QByteArray abc2midi;
        QString source;
        QString outFile;
        // The files that hold "old" before the export and must still hold it afterwards; for the
        // two-tune file, both set1 and set2 are kept.
        QStringList kept;
        QString reason;
    } cases[] = {
        {"a tune, the disk full", diskFull, tuneKey(file, 1), out(u"tune.mid"_s), {out(u"tune.mid"_s)}, exitedWithOne},
        {"a tune, cut with exit code 0", cutAfterwards, tuneKey(file, 1), out(u"tune.mid"_s), {out(u"tune.mid"_s)},
         cut},
        {"a file, the disk full", diskFull, shortThenLong, out(u"set.mid"_s), {out(u"set1.mid"_s), out(u"set2.mid"_s)},
         exitedWithOne},
        {"a file, cut with exit code 0", cutAfterwards, shortThenLong, out(u"set.mid"_s),
         {out(u"set1.mid"_s), out(u"set2.mid"_s)}, cut},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        prompter->shown.clear();
        // The same path for every case, with the script rewritten each round.
        gToolAbc2midi = bin.filePath(u"abc2midi"_s);
        writeExecutable(gToolAbc2midi, c.abc2midi);
        QStringList keptNames;
        for (const QString &kept : c.kept) {
            writeBytes(kept, "old");
            keptNames << QFileInfo(kept).fileName();
        }

        EXPECT_EQ(exportTo(c.source, c.outFile), QString());
        EXPECT_EQ(prompter->shown.size(), 1);
        EXPECT_TRUE(boxTexts().value(0).startsWith(u"Context: ExportToMidi\r\n\r\n"_s + c.reason))
            << boxTexts().join(u'\n').toStdString();
        for (const QString &kept : c.kept)
            EXPECT_EQ(readBytes(kept), "old") << kept.toStdString();
        // Only the old files remain in the output folder, with no new or partial file beside them.
        EXPECT_EQ(QDir(out({})).entryList(QDir::Files | QDir::Hidden), keptNames);
        for (const QString &kept : c.kept)
            QFile::remove(kept);
    }
}

TEST_F(MidiExportTest, NothingHappensWithoutASourceOrWhenTheDialogIsCancelled)
{
    // With no source, the result is empty and no dialog is shown.
    EXPECT_EQ(exportTo({}, {}), QString());
    EXPECT_EQ(dialog.calls, 0);
    const QString file = addFile(tunesText(1));
    // With answer unset, the dialog is cancelled: no box is shown and no working copy is written.
    EXPECT_EQ(exportTo(file, {}), QString());
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_TRUE(prompter->shown.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(gDirUser + u"/user/cache/midiexport/tmp_mid.abc"_s));
}

TEST_F(MidiExportTest, TheStartFolderFollowsTheLastExportWhenSoSet)
{
    // dirDef is the start folder until a first export has been made.
    gIni->writeValue(u"General"_s, u"dirDef"_s, out(u"default"_s));
    QDir().mkpath(out(u"default"_s));
    QDir().mkpath(out(u"first"_s));
    writeBytes(out(u"default/NewMidiFile1.mid"_s), "taken");
    dialog.answer = out(u"first/a.mid"_s);
    exportTo(tunesText(1), {});
    EXPECT_EQ(dialog.folder, out(u"default"_s));
    // NewMidiFile1.mid already exists there, so the proposal moves on to NewMidiFile2.mid.
    EXPECT_EQ(dialog.proposedName, u"NewMidiFile2.mid"_s);
    exportTo(tunesText(1), {});
    // The second dialog starts in the folder of the first answer, with a trailing slash.
    EXPECT_EQ(dialog.folder, out(u"first"_s) + u'/');

    gIni->writeValue(u"General"_s, u"keepLastExportDir"_s, u"0"_s);
    exportTo(tunesText(1), {});
    // With keepLastExportDir set to 0, the default folder comes back and the remembered one is
    // cleared.
    EXPECT_EQ(dialog.folder, out(u"default"_s));
    EXPECT_EQ(gLastExportDir, QString());
    // A caller that names the file shows no dialog and keeps the folder.
    gLastExportDir = u"/kept/"_s;
    exportTo(tunesText(1), out(u"given.mid"_s));
    EXPECT_EQ(gLastExportDir, u"/kept/"_s);
    // Three dialogs for the three exports without a file; the fourth export asked none.
    EXPECT_EQ(dialog.calls, 3);
}

TEST_F(MidiExportTest, Abc2midiThatCannotStartIsReportedAsATimeOut)
{
    gToolAbc2midi = out(u"missing/abc2midi"_s);
    // A tool that cannot start yields kTimeoutText, the same result as a time-out, plus one box.
    EXPECT_EQ(exportTo(tunesText(1), out(u"a.mid"_s)), kTimeoutText);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith(u"Context: ExportToMidi\r\n\r\n"_s));
}
