/*
 * Tests FileOpener against the OpeningTest fixture, whose fake target records each PreparedFile
 * handed to the library, the files already open, the recent-file list and an error to return,
 * beside a fake prompter and settings file. Each test writes files into a temporary folder, calls
 * FichierOuvrir or openFile and checks the prepared text and encoding, the key returned, the .BAK
 * copy on disk, progress captions and messages shown. Backup failures are gathered while files
 * open and shown only when reportFailedBackups is called.
 */
#include "library/fileopener.h"

#include "app/langtexts.h"
#include "app/trimspaces.h"
#include "openingfakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace {

// LF line ends and the spaced bar "| |" let the tests see the opener turn them into CRLF and "||".
const QByteArray kTune = "X:1\nT:Reel\nK:D\nABcd| |efg\n";

using FileOpenerTest = OpeningTest;

// fichBak is the value written to General/FichBak, nullopt meaning the key is left out; written
// says whether a .BAK copy is expected.
struct BackupCase
{
    const char *why;
    std::optional<QString> fichBak;
    bool written;
};

// Only an absent setting or exactly "1" writes the copy. The absent case runs first because the
// settings file keeps the value written by an earlier case.
const BackupCase kBackupCases[] = {
    {"setting absent", std::nullopt, true},
    {"setting on", "1", true},
    {"setting off", "0", false},
    {"any value but 1 is off", "yes", false},
};

} // namespace

TEST_F(FileOpenerTest, HandsTheNormalisedTextAndItsEncodingToTheLibrary)
{
    const QString file = writeFile("reel.abc", "  " + kTune + "  ");
    // The trash holds "_file0", so the first ordinary file gets "_file1".
    EXPECT_EQ(m_opener.FichierOuvrir(file, false, true, false), "_file1");
    ASSERT_EQ(m_target.added.size(), 1);
    const PreparedFile &added = m_target.added.first();
    EXPECT_EQ(added.path, file);
    // The surrounding spaces are trimmed, LF becomes CRLF and "| |" becomes "||".
    EXPECT_EQ(added.text, "X:1\r\nT:Reel\r\nK:D\r\nABcd||efg\r\n");
    EXPECT_EQ(added.encoding, TextEncoding::Utf8);
    EXPECT_TRUE(added.skipAliasQuestion);
    EXPECT_FALSE(added.readOnly);
    EXPECT_FALSE(added.isTrash);
    EXPECT_EQ(m_target.recent, QStringList{file});
    EXPECT_TRUE(m_prompter->shown.isEmpty());
}

TEST_F(FileOpenerTest, ShowsProgressAndHidesItHoweverTheOpenEnds)
{
    RecordingOpenProgress progress;
    FileOpener opener(m_target, &progress);
    opener.FichierOuvrir(writeFile("reel.abc"), false, true, false);
    EXPECT_EQ(progress.captions, QStringList({"...", "Save BAK...", "Open...", "ABC-strings..."}));
    // The bar ends with its value equal to its maximum.
    EXPECT_EQ(progress.lastProgress, std::make_pair(58, 58));
    EXPECT_FALSE(progress.isShown);

    for (const QString &file : {path("missing.abc"), writeFile("blank.abc", " ")}) {
        SCOPED_TRACE(file.toStdString());
        // Set before each call so the test sees the opener hide the bar even when the open fails
        // early on a missing or blank file.
        progress.isShown = true;
        opener.FichierOuvrir(file, false, true, false);
        EXPECT_FALSE(progress.isShown);
    }
}

TEST_F(FileOpenerTest, WritesTheBackupCopyAsTheSettingSays)
{
    for (const BackupCase &c : kBackupCases) {
        SCOPED_TRACE(c.why);
        // The file name comes from the case label; the text holds a spaced bar, so the .BAK
        // matching the file byte for byte shows the copy is made from the bytes read, not from the
        // normalised text.
        const QString file = writeFile(QStringLiteral("%1.abc").arg(c.why), "X:1\r\nK:C\r\n\xe9| |");
        if (c.fichBak)
            m_ini->writeValue("General", "FichBak", *c.fichBak);
        EXPECT_FALSE(m_opener.FichierOuvrir(file, false, true, false).isEmpty());
        EXPECT_EQ(QFileInfo::exists(file + ".BAK"), c.written);
        if (c.written) {
            EXPECT_EQ(readBytes(file + ".BAK"), readBytes(file));
        }
    }
    EXPECT_TRUE(m_prompter->shown.isEmpty());
}

TEST_F(FileOpenerTest, ReplacesAnOldBackupCopy)
{
    const QString file = writeFile("reel.abc");
    writeBytes(file + ".BAK", "an older copy");
    m_opener.FichierOuvrir(file, false, true, false);
    EXPECT_EQ(readBytes(file + ".BAK"), kTune);
}

TEST_F(FileOpenerTest, ReportsBackupsThatCannotBeWrittenOnceAndStillOpensTheFiles)
{
    const QString first = writeFile("first.abc");
    const QString second = writeFile("second.abc");
    const QString third = writeFile("third.abc");
    // A folder at the .BAK path makes writing the copy fail for the first two files only.
    QDir().mkpath(first + ".BAK");
    QDir().mkpath(second + ".BAK");

    for (const QString &file : {first, second, third})
        EXPECT_FALSE(m_opener.openFile(file, {}).isEmpty());
    EXPECT_EQ(m_target.open.size(), 3);
    EXPECT_TRUE(m_prompter->shown.isEmpty()) << "nothing is shown before the command ends";

    m_opener.reportFailedBackups();
    ASSERT_EQ(m_prompter->shown.size(), 1);
    const QString message = m_prompter->shown.first().text;
    EXPECT_TRUE(message.contains("first.abc.BAK")) << message.toStdString();
    EXPECT_TRUE(message.contains("second.abc.BAK")) << message.toStdString();
    EXPECT_FALSE(message.contains("third.abc")) << message.toStdString();
    EXPECT_EQ(m_prompter->shown.first().icon, Prompter::Icon::Warning);

    m_opener.reportFailedBackups();
    EXPECT_EQ(m_prompter->shown.size(), 1) << "a failure is reported only once";
}

TEST_F(FileOpenerTest, ReadsTheTrashIntoTheTrashNodeWithoutBackupOrRecentFile)
{
    const QString trash = writeFile("data/trash");
    // The trash goes to key "_file0", with no .BAK and no recent entry.
    EXPECT_EQ(m_opener.FichierOuvrir(trash, true, true, false), "_file0");
    ASSERT_EQ(m_target.added.size(), 1);
    EXPECT_TRUE(m_target.added.first().isTrash);
    EXPECT_FALSE(m_target.added.first().readOnly);
    EXPECT_FALSE(QFileInfo::exists(trash + ".BAK"));
    EXPECT_TRUE(m_target.recent.isEmpty());
}

TEST_F(FileOpenerTest, OpensTheTrashFileAsAnOrdinaryFileReadOnly)
{
    writeFile("data/trash");
    const QString otherSpelling = path("data/../data/./trash");
    // Reached under another spelling, the trash path opens as an ordinary file with the next free
    // key.
    EXPECT_EQ(m_opener.FichierOuvrir(otherSpelling, false, false, false), "_file1");
    ASSERT_EQ(m_target.added.size(), 1);
    EXPECT_TRUE(m_target.added.first().readOnly);
    EXPECT_FALSE(m_target.added.first().isTrash);
}

TEST_F(FileOpenerTest, GivesBackTheKeyOfAFileOpenUnderAnotherSpelling)
{
    const QString file = writeFile("reel.abc");
    ASSERT_TRUE(QFile::link(file, path("link.abc")));
    // The fake target already lists the file as open under key "_file7", spelt with "./".
    m_target.open.append({"_file7", path("./reel.abc")});
    // "sub" must exist so that "sub/../reel.abc" names an existing folder.
    QDir().mkpath(path("sub"));

    for (const QString &spelling : {file, path("link.abc"), path("sub/../reel.abc")}) {
        SCOPED_TRACE(spelling.toStdString());
        // The plain path, a link and a path through ".." all give back the key of the file already
        // open.
        EXPECT_EQ(m_opener.FichierOuvrir(spelling, false, true, false), "_file7");
    }
    EXPECT_TRUE(m_target.added.isEmpty());
    EXPECT_TRUE(m_target.recent.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file + ".BAK"));
}

TEST_F(FileOpenerTest, NamesDifferingInLetterCaseAreDifferentFiles)
{
    const QString lower = writeFile("reel.abc");
    const QString upper = writeFile("Reel.abc");
    EXPECT_EQ(m_opener.FichierOuvrir(lower, false, true, false), "_file1");
    // On this case-sensitive file system the two names are two files with keys 1 and 2.
    EXPECT_EQ(m_opener.FichierOuvrir(upper, false, true, false), "_file2");
}

TEST_F(FileOpenerTest, WarnsAboutAFileOfSpacesAndOpensNothing)
{
    const QString file = writeFile("blank.abc", "    ");
    EXPECT_TRUE(m_opener.FichierOuvrir(file, false, true, false).isEmpty());
    ASSERT_EQ(m_prompter->shown.size(), 1);
    EXPECT_TRUE(m_prompter->shown.first().text.startsWith(file + "\r\n\r\n"));
    EXPECT_EQ(m_prompter->shown.first().icon, Prompter::Icon::Warning);
    EXPECT_TRUE(m_target.added.isEmpty());
    EXPECT_TRUE(m_target.recent.isEmpty());
}

TEST_F(FileOpenerTest, ReportsAFileThatCannotBeReadOnceAndOpensNothing)
{
    const QString missing = path("missing.abc");
    EXPECT_TRUE(m_opener.FichierOuvrir(missing, false, true, false).isEmpty());
    ASSERT_EQ(m_prompter->shown.size(), 1);
    const QString message = m_prompter->shown.first().text;
    EXPECT_TRUE(message.startsWith("Context: FichierOuvrir\r\n\r\n")) << message.toStdString();
    EXPECT_TRUE(message.contains(missing)) << message.toStdString();
    EXPECT_TRUE(m_target.added.isEmpty());
}

TEST_F(FileOpenerTest, RefusesWhatIsNotARegularFileWithAMessage)
{
    const QString pipe = path("pipe.abc");
    // A named pipe, a device and a folder each get the notAFile message, and none is opened.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QDir().mkpath(path("folder.abc"));
    for (const QString &notAFile : {pipe, QStringLiteral("/dev/zero"), path("folder.abc")}) {
        SCOPED_TRACE(notAFile.toStdString());
        m_prompter->shown.clear();
        EXPECT_TRUE(m_opener.FichierOuvrir(notAFile, false, true, false).isEmpty());
        EXPECT_EQ(shownTexts(), QStringList{notAFile + "\r\n\r\n" + GetLangString("Msg", "<notAFile>")});
    }
    EXPECT_FALSE(QFileInfo::exists(pipe + ".BAK"));
    EXPECT_TRUE(m_target.added.isEmpty());
    EXPECT_TRUE(m_target.recent.isEmpty());
}

TEST_F(FileOpenerTest, ReportsALibraryFailureAndRecordsNoRecentFile)
{
    const QString file = writeFile("reel.abc");
    m_target.failure = "no room in the tree";
    EXPECT_TRUE(m_opener.FichierOuvrir(file, false, true, false).isEmpty());
    ASSERT_EQ(m_prompter->shown.size(), 1);
    // The target's error text is shown under the FichierOuvrir context, and no recent entry is
    // recorded.
    EXPECT_EQ(m_prompter->shown.first().text, "Context: FichierOuvrir\r\n\r\nno room in the tree");
    EXPECT_TRUE(m_target.recent.isEmpty());
}

TEST_F(FileOpenerTest, KeepsEveryWindows1252ByteTheNormalisationsLeave)
{
    const QString file = writeFile("cp1252.abc", readBytes(testDataPath("windows1252.abc")));
    ASSERT_FALSE(m_opener.FichierOuvrir(file, false, true, false).isEmpty());
    const PreparedFile &added = m_target.added.first();
    ASSERT_EQ(added.encoding, TextEncoding::Windows1252);

    QByteArray expected = readBytes(file);
    // The expected bytes are the file's own with only the two normalisations applied, so
    // re-encoding the text must give back every other byte.
    expected.replace("\n", "\r\n").replace("| |", "||");
    const Result<QByteArray> saved = encodeText(added.text, added.encoding);
    ASSERT_TRUE(saved) << saved.error().toStdString();
    EXPECT_EQ(*saved, expected);
}

// Blocks come back as written, but for the spaces at their lines' ends.
TEST_F(FileOpenerTest, OpensEveryCorpusFileAndKeepsItsPostScriptBlocks)
{
    SKIP_WITHOUT_CORPUS();
    const QString copy = path("corpus");
    const QStringList abcFiles = copyOfCorpusAbcFiles(copy);
    // At least 40 files guard against the corpus copy coming out empty and the loop passing
    // trivially.
    ASSERT_GE(abcFiles.size(), 40);

    for (const QString &file : abcFiles) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_FALSE(m_opener.openFile(file, {.skipAliasQuestion = true}).isEmpty());
        QString source = QString::fromUtf8(readBytes(file));
        QStringList sourceLines = source.replace("\r\n", "\n").split(u'\n');
        for (QString &line : sourceLines)
            line = trimSpaces(line);
        source = sourceLines.join("\r\n");
        const QString &opened = m_target.added.last().text;
        // Each "%%beginps" is matched with the next "\r\n%%endps"; adding 9, the 2 characters of
        // CRLF plus the 7 of "%%endps", makes the slice end just after the closing marker.
        for (qsizetype start = source.indexOf("%%beginps"); start >= 0; start = source.indexOf("%%beginps", start + 1)) {
            const qsizetype end = source.indexOf("\r\n%%endps", start);
            if (end >= 0) {
                EXPECT_TRUE(opened.contains(QStringView(source).sliced(start, end + 9 - start)));
            }
        }
    }
    EXPECT_TRUE(m_prompter->shown.isEmpty());

    // Each successful open appends one PreparedFile, so added follows the order of abcFiles.
    const QString temperament = m_target.added.at(abcFiles.indexOf(copy + "/debian-abcmidi/temperament.abc")).text;
    // "\\\\" in C++ is two backslashes, which must reach the opened text as written.
    EXPECT_TRUE(temperament.contains("%%postscript /sh258{2 copy M -7.5 -5 RM 14 F3 (\\\\) show sh0}bind def\r\n"));
    EXPECT_TRUE(temperament.contains("%%postscript /ft2{M 0 -5 RM 14 F3 (\\\\) show}bind def\r\n"));
}
