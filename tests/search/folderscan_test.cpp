/*
 * Checks the folder search. scanFileList lists the files of a folder that match a wildcard
 * pattern, and can go into sub folders. scanFolder and scanFiles read the listed files and hand
 * each one, with its matching lines, to a callback as a ScannedFile. A LineMatcher built from the
 * same ScanRequest decides each line. The scan helper points every request at a fresh temporary
 * tree, collects each reported file as one string and can raise the shared stop flag after a given
 * number of files; the ScanOutcome tells whether the scan finished, was stopped or failed.
 */
#include "search/folderscan.h"

#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A folder tree with every kind of line end, a Windows-1252 file, hidden
// files and folders, a file too big to read and a link back to the top.
class FolderScanTest : public ::testing::Test
{
protected:
    // Every test starts from the same tree in a new temporary folder; a failed ASSERT here ends
    // SetUp, and gtest then skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // a.abc ends its lines with LF, b.abc with CR LF and sub/d.abc with CR alone; each has one
        // line with Reel in some letter case, so one search shows that all three split alike.
        write("a.abc", "T:Jig\nabc\nT:reel two\n");
        write("b.abc", "X:1\r\nT:Reel\r\nK:D\r\n");
        write("c.txt", "T:Reel in a text file\r\n");
        write("README", "Reel without an extension\r\n");
        write(".hidden.abc", "T:Reel hidden\r\n");
        write("sub/d.abc", "T:Reel\rK:G\r");
        // The byte after Caf is not UTF-8 on its own; the search expects it back as é.
        write("sub/deeper/e.abc", "T:Caf\xe9 reel\r\n");
        write("sub2/g.abc", "T:Hornpipe\r\n");
        write(".dotdir/f.abc", "T:Reel hidden away\r\n");
        // big.abc starts with a matching title but is grown one byte past kMaxScannedFileBytes, so
        // its line missing from the search results shows the size limit, while the listing still
        // names the file.
        QFile big(path("big.abc"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write("T:Reel too big\r\n");
        ASSERT_TRUE(big.resize(kMaxScannedFileBytes + 1));
        big.close();
        // QFile::link makes a symbolic link here; sub/loop leads back to the top folder, and no
        // expected list holds a path through it, so the walk must not follow it.
        ASSERT_TRUE(QFile::link(m_dir.path(), path("sub/loop")));
    }

    // Parent folders are made first, so a relative path such as sub/deeper/e.abc needs no separate
    // mkpath.
    void write(const char *relative, const QByteArray &bytes)
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).path());
        writeBytes(file, bytes);
    }

    QString path(const char *relative) const { return m_dir.filePath(QString::fromUtf8(relative)); }

    // Results come back absolute; making them relative to the temporary folder keeps the
    // expectations independent of where it was made.
    QStringList relative(const QStringList &files) const
    {
        QStringList names;
        for (const QString &file : files)
            names.append(QDir(m_dir.path()).relativeFilePath(file));
        return names;
    }

    // Each file found as "name: index text | index text".
    QStringList scan(const ScanRequest &asked, ScanOutcome *outcome = nullptr, int stopAfter = -1)
    {
        // The copy lets callers leave folder unset; every scan runs over the temporary folder.
        ScanRequest request = asked;
        request.folder = m_dir.path();
        const Result<LineMatcher> matcher = LineMatcher::make(request);
        // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions that
        // return void.
        EXPECT_TRUE(matcher) << matcher.error().toStdString();
        // scanFolder reads this flag, and the callback raises it once stopAfter files are
        // collected; with the default -1 the count never matches, so the scan runs to its end, and
        // with 2 it is raised right after the second file.
        std::atomic_bool stop = false;
        QStringList found;
        const ScanOutcome ended = scanFolder(request, *matcher, stop, [&](const ScannedFile &file) {
            QStringList lines;
            for (const ScannedLine &line : file.lines)
                lines.append(QString::number(line.index) + u' ' + line.text);
            // Each file becomes its relative path, a colon, then its lines as index and text
            // joined by " | "; indexes count from 0, so b.abc's second line shows as 1 T:Reel.
            found.append(relative({file.path}).first() + QStringLiteral(": ") + lines.join(QStringLiteral(" | ")));
            stop = found.size() == stopAfter;
        });
        if (outcome)
            *outcome = ended;
        return found;
    }

private:
    // QTemporaryDir deletes the folder and everything in it when the fixture is destroyed, so no
    // tree outlives its test.
    QTemporaryDir m_dir;
};

// One listing case: a label for SCOPED_TRACE, the wildcard, whether sub folders are walked, and
// the relative paths expected in order.
struct WalkCase
{
    const char *why;
    const char *pattern;
    bool recursive;
    QStringList files;
};

TEST_F(FolderScanTest, WalksEachFolderFilesFirstThenItsSubFoldersByName)
{
    // Within a folder README comes before a.abc, so upper case sorts before lower; big.abc is
    // listed because only reading checks the size.
    const WalkCase cases[] = {
        {"depth first; hidden files and folders and the link back are left out", "*.abc", true,
         {"a.abc", "b.abc", "big.abc", "sub/d.abc", "sub/deeper/e.abc", "sub2/g.abc"}},
        {"the folder alone", "*.abc", false, {"a.abc", "b.abc", "big.abc"}},
        {"*.* is every file, also one without a dot", "*.*", false,
         {"README", "a.abc", "b.abc", "big.abc", "c.txt"}},
        {"letter case of the pattern aside, ? one character", "?.ABC", false, {"a.abc", "b.abc"}},
    };
    // Never raised, so no listing here is cut short.
    const std::atomic_bool running = false;
    for (const WalkCase &c : cases) {
        SCOPED_TRACE(c.why);
        // path("") is the temporary folder itself.
        const Result<QStringList> files = scanFileList(path(""), QString::fromUtf8(c.pattern), c.recursive, running);
        ASSERT_TRUE(files) << files.error().toStdString();
        EXPECT_EQ(relative(*files), c.files);
    }
}

TEST_F(FolderScanTest, ListsTheMatchingLinesOfEachFileInScanOrder)
{
    ScanOutcome outcome;
    // With case aside only a.abc's third line matches there, not T:Jig or abc; c.txt and README
    // fall outside the pattern.
    EXPECT_EQ(scan({.filePattern = "*.abc", .text = "Reel", .caseSensitive = false}, &outcome),
              QStringList({"a.abc: 2 T:reel two", "b.abc: 1 T:Reel", "sub/d.abc: 0 T:Reel",
                           QStringLiteral("sub/deeper/e.abc: 0 T:Caf\u00e9 reel")}))
        << "LF, CR LF and CR all end lines; the file too big is not read";
    EXPECT_EQ(outcome.end, ScanEnd::Finished);

    // caseSensitive keeps its default and a.abc's lower-case reel no longer matches, so the
    // default counts case.
    EXPECT_EQ(scan({.filePattern = "*.abc", .recursive = false, .text = "Reel"}),
              QStringList({"b.abc: 1 T:Reel"}));
    // b.abc's three CR LF lines plus the empty fourth after the last CR LF give indexes 0 to 3.
    EXPECT_EQ(scan({.filePattern = "b.abc", .recursive = false, .text = ""}),
              QStringList({"b.abc: 0 X:1 | 1 T:Reel | 2 K:D | 3 "}))
        << "nothing to look for matches every line, the empty one after the last line end too";
}

// A matcher case: only the request's search fields are set, and matching lists which of the test's
// lines must pass.
struct MatchCase
{
    const char *why;
    ScanRequest request;
    QStringList matching;   // of the lines below
};

TEST_F(FolderScanTest, MatchesLinesAsThePlainOrRegularSearchSays)
{
    const QStringList lines = {"T:Reel", "T:reel", "K:D", " Reel ", ""};
    // In the regular cases the blanks around ^T:[Rr] are dropped before use, and caseSensitive
    // false is ignored, so reel finds only the lower-case line.
    const MatchCase cases[] = {
        {"plain, case counting", {.text = "Reel"}, {"T:Reel", " Reel "}},
        {"plain, case aside", {.text = "reel", .caseSensitive = false}, {"T:Reel", "T:reel", " Reel "}},
        {"plain keeps the blanks typed", {.text = " Reel"}, {" Reel "}},
        {"plain, nothing typed", {.text = ""}, lines},
        {"a regular expression drops the blanks", {.text = " ^T:[Rr] ", .isRegex = true}, {"T:Reel", "T:reel"}},
        {"a regular expression always counts case",
         {.text = "reel", .isRegex = true, .caseSensitive = false},
         {"T:reel"}},
        {"a regular expression, nothing typed", {.text = "", .isRegex = true}, lines},
    };
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(c.why);
        const Result<LineMatcher> matcher = LineMatcher::make(c.request);
        ASSERT_TRUE(matcher);
        QStringList matching;
        for (const QString &line : lines) {
            if (matcher->matches(line))
                matching.append(line);
        }
        EXPECT_EQ(matching, c.matching);
    }
    // An unbalanced bracket makes make fail, and the failure carries a message to show.
    const Result<LineMatcher> unbalanced = LineMatcher::make({.text = "T:(Reel", .isRegex = true});
    ASSERT_FALSE(unbalanced);
    EXPECT_FALSE(unbalanced.error().isEmpty());
}

TEST_F(FolderScanTest, StoppingKeepsWhatWasFound)
{
    ScanOutcome outcome;
    // Stopping after the second file still returns both files found and ends Stopped, although
    // d.abc and e.abc would also have matched.
    EXPECT_EQ(scan({.filePattern = "*.abc", .text = "Reel", .caseSensitive = false}, &outcome, 2),
              QStringList({"a.abc: 2 T:reel two", "b.abc: 1 T:Reel"}));
    EXPECT_EQ(outcome.end, ScanEnd::Stopped);
}

TEST_F(FolderScanTest, AFileThatCannotBeReadEndsTheScanAfterWhatWasFound)
{
    const Result<LineMatcher> matcher = LineMatcher::make({.text = "Reel"});
    const std::atomic_bool running = false;
    // gone.abc is never written: b.abc is reported, the read of gone.abc ends the scan, and
    // sub/d.abc is never reached although it matches.
    QStringList found;
    const ScanOutcome outcome =
        scanFiles({path("b.abc"), path("gone.abc"), path("sub/d.abc")}, *matcher, running,
                  [&](const ScannedFile &file) { found.append(QFileInfo(file.path).fileName()); });
    EXPECT_EQ(found, QStringList({"b.abc"}));
    EXPECT_EQ(outcome.end, ScanEnd::Failed);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("gone.abc"))) << outcome.error.toStdString();

    // A folder that does not exist makes the listing itself fail.
    const Result<QStringList> missing = scanFileList(path("nowhere"), QStringLiteral("*.abc"), true, running);
    EXPECT_FALSE(missing);
}

// A device or a FIFO, also behind a link, would be read for ever; a link to
// a regular file is that file.
TEST_F(FolderScanTest, OnlyRegularFilesAreScannedAndALinkCountsAsWhatItLeadsTo)
{
    // zero.abc links to a device, fifo.abc is a FIFO, pipe.abc is a visible link to the hidden
    // FIFO .pipe in the top folder, and reel.abc links to the regular b.abc.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("sub2/zero.abc")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("sub2/fifo.abc")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(".pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path(".pipe"), path("sub2/pipe.abc")));
    ASSERT_TRUE(QFile::link(path("b.abc"), path("sub2/reel.abc")));
    const std::atomic_bool running = false;

    const Result<QStringList> files = scanFileList(path("sub2"), QStringLiteral("*.abc"), true, running);
    ASSERT_TRUE(files) << files.error().toStdString();
    // Only g.abc and the link to a regular file are listed; the device, the FIFO and the link to a
    // FIFO are all dropped.
    ASSERT_EQ(relative(*files), QStringList({"sub2/g.abc", "sub2/reel.abc"}));

    // One that takes a listed file's place is passed over, without waiting
    // for a writer to the FIFO.
    const Result<LineMatcher> matcher = LineMatcher::make({.text = "Reel"});
    QStringList found;
    const ScanOutcome outcome = scanFiles({path("sub2/pipe.abc"), path("sub2/fifo.abc"), path("sub2/zero.abc"),
                                           path("sub2/reel.abc")},
                                          *matcher, running, [&](const ScannedFile &file) {
                                              found.append(relative({file.path}).first());
                                          });
    // Handing the special files to scanFiles anyway ends Finished, not Failed as the missing file
    // did above: they are passed over, not treated as errors.
    EXPECT_EQ(outcome.end, ScanEnd::Finished);
    EXPECT_EQ(found, QStringList({"sub2/reel.abc"}));
}

} // namespace
