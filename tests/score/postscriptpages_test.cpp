/*
 * Tests the reading of a PostScript file's page count from its %%Pages comments, and
 * checkWholePostScript, which refuses a file abcm2ps did not write to its end or that holds fewer
 * pages than abcm2ps reported. Hand-built files cover each way a file can fall short. Real abcm2ps
 * runs follow: one under a file-size limit, one whole, and one per corpus file, which keeps false
 * alarms out. Every check reads the file from disk, so each case first writes its bytes to the
 * same path.
 */
#include "score/postscriptpages.h"

#include "app/general.h"
#include "app/langtexts.h"

#include "filesizelimit.h"
#include "testpaths.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PostScriptPages, CountComesFromTheTrailer)
{
    QTemporaryDir folder;
    // Two hundred page bodies stand between the header and the trailer, so a count taken from the
    // head of the file differs from one taken from its end.
    const QByteArray body = QByteArray("%%Page: 1 1\nshowpage\n").repeated(200);
    const struct
    {
        const char *why;
        QByteArray file;
        int pages;
    } cases[] = {
        {"abcm2ps's header and trailer", "%!PS\n%%Pages: (atend)\n" + body + "%%Trailer\n%%Pages: 3\n%EOF\n", 3},
        {"the last comment counts", "%!PS\n%%Pages: 2\n" + body + "%%Trailer\n%%Pages: 12\n", 12},
        {"header count only", "%!PS\n%%Pages: 2\n%%EndComments\nshowpage\n", 2},
        {"deferred and never given", "%!PS\n%%Pages: (atend)\n" + body, 0},
        {"no comment", "%!PS\nshowpage\n", 0},
        {"empty file", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // The same path is rewritten each turn, so every case reads only its own bytes.
        const QString path = folder.filePath("score.ps");
        writeBytes(path, c.file);
        EXPECT_EQ(postScriptPageCount(path), c.pages);
    }
    // A file that cannot be opened counts as zero pages rather than as an error.
    EXPECT_EQ(postScriptPageCount(folder.filePath("missing.ps")), 0);
}

namespace {

// What abcm2ps writes for that many pages: its prologue, each page opened
// by its comment, and the trailer it ends a whole file with.
QByteArray abcm2psFile(int pages)
{
    // Each page is opened by its %%Page comment and closed by %%EndPage. The trailer's %%Pages
    // repeats the count that the header put off with (atend).
    QByteArray file = "%!PS-Adobe-2.0\n%%Pages: (atend)\n%%EndComments\n/x{}def\n";
    for (int page = 1; page <= pages; ++page)
        file += QByteArray("%%Page: ") + QByteArray::number(page) + ' ' + QByteArray::number(page)
            + "\n0 0 M (notes) show\nshowpage\n%%EndPage: " + QByteArray::number(page) + ' '
            + QByteArray::number(page) + '\n';
    // For 2 pages the file ends "%%Trailer\n%%Pages: 2\n%EOF\n"; the cases below cut or alter
    // exactly these lines.
    return file + "%%Trailer\n%%Pages: " + QByteArray::number(pages) + "\n%EOF\n";
}

QByteArray abcm2psSaid(int pages)
{
    // Mimics the summary line abcm2ps prints, with "page" in the singular for 1, because the check
    // reads the promised count from it.
    return "abcm2ps-8.14.14 (2022-12-19)\nFile stdin\nOutput written on score.ps (" + QByteArray::number(pages)
        + (pages == 1 ? " page" : " pages") + ", 1 title, 30000 bytes)\n";
}

struct Abcm2psRun
{
    // Stays -1 unless the process ran and finished.
    int exitCode = -1;
    QByteArray output;
};

Abcm2psRun runAbcm2ps(const QString &program, const QString &abcPath, const QString &postScriptPath)
{
    QProcess abcm2ps;
    // abcm2ps starts in the tune file's folder, so anything named relative to the tune resolves as
    // it would for the program.
    abcm2ps.setWorkingDirectory(QFileInfo(abcPath).absolutePath());
    abcm2ps.start(program, {abcPath, QStringLiteral("-O"), postScriptPath});
    // A run that does not end within two minutes fails the test here, but the struct is still
    // returned.
    EXPECT_TRUE(abcm2ps.waitForFinished(120000));
    return {abcm2ps.exitCode(), abcm2ps.readAllStandardOutput()};
}

// Two tunes of a page each.
QByteArray twoPageTunes()
{
    QByteArray text;
    for (const char *title : {"One", "Two"}) {
        text += QByteArray("X:1\nT:") + title + "\nM:4/4\nL:1/8\nK:C\n";
        text += QByteArray("CDEF GABc|cBAG FEDC|CDEF GABc|cBAG FEDC|\n").repeated(10) + '\n';
    }
    return text;
}

} // namespace

TEST(PostScriptPages, OnlyAWholeFileWithThePagesAbcm2psWroteCounts)
{
    // The refusal text comes from the English language table, so the expected prefix below matches
    // the program's own message.
    gLangue = QStringLiteral("English");
    QTemporaryDir folder;
    const QString path = folder.filePath("score.ps");
    const QByteArray two = abcm2psFile(2);
    QByteArray pageLost = two;
    // Removes "%%Page: 2 2" and its newline, 12 bytes in all. The file keeps its trailer's count
    // of 2 but holds only one page comment.
    pageLost.remove(pageLost.indexOf("%%Page: 2 2"), 12);
    const struct
    {
        const char *why;
        QByteArray file;
        QByteArray output;
        const char *reason;  // nullptr: whole
    } cases[] = {
        {"whole, as abcm2ps said", two, abcm2psSaid(2), nullptr},
        {"one page, said in the singular", abcm2psFile(1), abcm2psSaid(1), nullptr},
        {"abcm2ps quiet: the file alone decides", two, "", nullptr},
        {"brackets in the file's name",
         two, "Output written on my (3 pages).ps (2 pages, 2 titles, 100 bytes)\n", nullptr},
        {"cut in the last page", two.first(two.indexOf("showpage\n%%EndPage: 2")), abcm2psSaid(2),
         "stops before its end"},
        {"cut inside the trailer", two.chopped(5), abcm2psSaid(2), "stops before its end"},
        {"cut before anything was written", "", abcm2psSaid(1), "stops before its end"},
        {"fewer pages than abcm2ps said", two, abcm2psSaid(3), "holds 2 of the 3 pages"},
        {"a page lost inside, the end whole", pageLost, abcm2psSaid(2), "holds 1 of the 2 pages"},
        {"a page lost inside, abcm2ps quiet", pageLost, "", "holds 1 of the 2 pages"},
    };
    // Cases are stated in the table above; a missing reason means the file must pass.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        writeBytes(path, c.file);
        const Status whole = checkWholePostScript(path, c.output);
        EXPECT_EQ(whole.ok(), c.reason == nullptr);
        if (c.reason) {
            // The message begins with the translated refusal, filled with the file's path, and
            // then names the cause from the table.
            EXPECT_TRUE(whole.error().startsWith(GetLangString("Msg", "<psNotWhole>").arg(path)))
                << whole.error().toStdString();
            EXPECT_TRUE(whole.error().contains(c.reason)) << whole.error().toStdString();
        }
    }
    // A file that does not exist is refused, whatever abcm2ps said.
    EXPECT_FALSE(checkWholePostScript(folder.filePath("missing.ps"), abcm2psSaid(1)));
}

// A full disk or a file-size limit cuts abcm2ps's file, yet it exits with 0
// and says it wrote every page.
TEST(PostScriptPages, AFileAbcm2psCouldNotWriteToTheEndIsRefused)
{
    QTemporaryDir folder;
    const QString abcPath = folder.filePath("two.abc");
    writeBytes(abcPath, twoPageTunes());
    const QString postScript = folder.filePath("two.ps");

    const QString cutAbcm2ps = folder.filePath("abcm2ps");
    // Wraps the real abcm2ps in a file-size limit of 40, which the size check below bounds at 40 ×
    // 512 = 20480 bytes.
    writeToolUnderFileSizeLimit(cutAbcm2ps, QStringLiteral("/usr/bin/abcm2ps"), 40);
    const Abcm2psRun cut = runAbcm2ps(cutAbcm2ps, abcPath, postScript);
    // The cut run exits with 0 and still reports two pages; only the file itself shows that
    // something is missing.
    EXPECT_EQ(cut.exitCode, 0);
    EXPECT_TRUE(cut.output.contains("(2 pages")) << cut.output.toStdString();
    EXPECT_LE(QFileInfo(postScript).size(), 40 * 512);
    EXPECT_FALSE(checkWholePostScript(postScript, cut.output));

    // The same tunes without the limit overwrite the cut file and must pass, so the refusal above
    // was caused by the cut alone.
    const Abcm2psRun whole = runAbcm2ps(QStringLiteral("/usr/bin/abcm2ps"), abcPath, postScript);
    EXPECT_TRUE(checkWholePostScript(postScript, whole.output)) << whole.output.toStdString();
}

// No false alarm on real collections: multi-voice scores, %%beginps blocks,
// files with errors (abcm2ps exits with 1 but writes the file whole).
TEST(PostScriptPages, EveryCorpusFileEngravesWhole)
{
    SKIP_WITHOUT_CORPUS();
    QTemporaryDir folder;
    const QString postScript = folder.filePath("corpus.ps");
    int engraved = 0;
    for (const QString &file : corpusFiles()) {
        SCOPED_TRACE(file.toStdString());
        // The file of the previous corpus tune is removed, so a run that writes nothing is never
        // judged by an older file.
        QFile::remove(postScript);
        const Abcm2psRun run = runAbcm2ps(QStringLiteral("/usr/bin/abcm2ps"), file, postScript);
        // Files that abcm2ps refuses outright write no PostScript and are skipped here, not
        // counted.
        if (!QFileInfo::exists(postScript))
            continue;
        ++engraved;
        const Status whole = checkWholePostScript(postScript, run.output);
        EXPECT_TRUE(whole) << whole.error().toStdString();
    }
    // More than 30 engraved files show that the loop really checked a body of scores and did not
    // skip them all.
    EXPECT_GT(engraved, 30);
}
