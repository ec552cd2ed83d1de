/*
 * Drives GhostscriptHost against a real helper program through both its blocking RunGhostscript
 * call and its asynchronous start()/finished() pair. The tests check rendered bitmaps,
 * Ghostscript's failure reasons, time limits, cancellation, helpers that cannot be used or that
 * break, and that PostScript cannot reach files beyond its command line. Every test shares one
 * fixture host whose inputs and outputs live in a fresh temporary folder. Tests that need a loop
 * to end lower its time limit first and restore it before the next run, so the later run is not
 * cut short.
 */
#include "score/ghostscripthost.h"

#include "score/pagebitmaparguments.h"
#include "testpaths.h"
#include "eventwait.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Outcome = GhostscriptResult::Outcome;

namespace {

// Letter-size pages: the first black in its top half, the second in its bottom half.
const QByteArray kTwoPages = "%!PS\n"
                             "<< /PageSize [612 792] >> setpagedevice\n"
                             "0 396 612 396 rectfill showpage\n"
                             "0 0 612 396 rectfill showpage\n";
// It never reaches showpage, so only the time limit, a cancel or a newer start() ends a run of it.
const QByteArray kEndlessLoop = "%!PS\n{ } loop\n";

// The host's time limit is out of a loaded machine's reach but where a test
// sets a short one to stop an endless loop.
class GhostscriptHostTest : public ::testing::Test
{
protected:
    GhostscriptHostTest() { m_host.setTimeLimit(std::chrono::milliseconds(kEventWaitMs)); }

    QString path(const QString &relativePath) const { return m_dir.filePath(relativePath); }

    // Page cases write into subfolders such as "tunes" that nothing here creates, so writeBytes
    // must make missing folders.
    QString writePostScript(const QString &relativePath, const QByteArray &text) const
    {
        writeBytes(path(relativePath), text);
        return path(relativePath);
    }

    QStringList twoPagesArguments() const
    {
        // Page 1 at 36 dpi: a 612 by 792 point page becomes 612*36/72 = 306 by 396 pixels.
        return pageBitmapArguments(writePostScript("two.ps", kTwoPages), path("page.bmp"), 1, 36);
    }

    QStringList endlessLoopArguments() const
    {
        // The bitmap named here is never written, since the loop never ends a page.
        return pageBitmapArguments(writePostScript("loop.ps", kEndlessLoop), path("loop.bmp"), 1, 36);
    }

    // Results reported through finished(), after waiting for one more.
    QList<GhostscriptResult> waitForFinished(GhostscriptHost &host)
    {
        // A QSignalSpy keeps only QVariant arguments, so a lambda collects the typed results. A
        // second emission within the wait would make the list two long, which the callers' size
        // checks catch.
        QList<GhostscriptResult> results;
        QSignalSpy spy(&host, &GhostscriptHost::finished);
        QObject::connect(&host, &GhostscriptHost::finished, &host,
                         [&](const GhostscriptResult &result) { results.append(result); });
        EXPECT_TRUE(spy.wait(kEventWaitMs));
        // Disconnecting by the host as context drops the lambda, which captures the local list by
        // reference, before that list goes out of scope.
        QObject::disconnect(&host, &GhostscriptHost::finished, &host, nullptr);
        return results;
    }

    // Declared before the host, so the host and any run it holds are destroyed while the folder
    // still exists.
    QTemporaryDir m_dir;
    GhostscriptHost m_host{gsHostPath()};
};

// Expected size is the 612 by 792 point page scaled by resolution / 72.
struct PageCase
{
    const char *why;
    QString folder;
    int page;
    int resolution;
    QSize size;
    // The first page is black in its top half and the second in its bottom half, so this follows
    // the page number.
    bool topHalfBlack;
};

// At 54 dpi: 612*54/72 = 459 and 792*54/72 = 594. The last case matters because Ghostscript reads
// % in an output file name as a page-number format, so that name must reach it literally.
const PageCase kPageCases[] = {
    {"first page", "tunes", 1, 36, {306, 396}, true},
    {"second page at another resolution", "tunes", 2, 54, {459, 594}, false},
    {"folder with percent signs and accents", "Réels 100% %d", 1, 36, {306, 396}, true},
};

} // namespace

TEST_F(GhostscriptHostTest, RendersTheAskedPageAsAGreyBitmapOfTheResolution)
{
    for (const PageCase &c : kPageCases) {
        SCOPED_TRACE(c.why);
        const QString postScript = writePostScript(c.folder + "/tmp.ps", kTwoPages);
        const QString bitmap = path(c.folder + "/page.bmp");

        const GhostscriptResult result =
            m_host.RunGhostscript(pageBitmapArguments(postScript, bitmap, c.page, c.resolution));

        ASSERT_TRUE(result.succeeded()) << result.message.toStdString();
        const QImage image(bitmap);
        ASSERT_EQ(image.size(), c.size);
        EXPECT_TRUE(image.isGrayscale());
        const int x = image.width() / 2;
        // Samples the middle of the top quarter and of the bottom quarter; a grey level below 128
        // counts as black.
        EXPECT_EQ(qGray(image.pixel(x, image.height() / 4)) < 128, c.topHalfBlack);
        EXPECT_EQ(qGray(image.pixel(x, image.height() * 3 / 4)) < 128, !c.topHalfBlack);
    }
}

TEST_F(GhostscriptHostTest, PageBeyondTheLastWritesNoBitmap)
{
    const QString bitmap = path("page3.bmp");
    const GhostscriptResult result =
        m_host.RunGhostscript(pageBitmapArguments(writePostScript("two.ps", kTwoPages), bitmap, 3, 36));
    // Asking for a page the file lacks is not a failure, but nothing is rendered.
    EXPECT_TRUE(result.succeeded());
    EXPECT_FALSE(QFile::exists(bitmap));
}

// The helper prepares an interpreter for the next run with the same
// arguments: each run must still read its own input file.
TEST_F(GhostscriptHostTest, RunsThatDifferOnlyInTheirInputFileRenderEachFile)
{
    const QByteArray bottomBlack = "%!PS\n<< /PageSize [612 792] >> setpagedevice\n"
                                   "0 0 612 396 rectfill showpage\n";
    // The order matters: each run checks that the host does not carry over the input of the one
    // before, including across a failed run.
    const struct
    {
        const char *why;
        QString input;
        bool topHalfBlack;
    } runs[] = {
        {"first run", writePostScript("top.ps", kTwoPages), true},
        {"same arguments, another file", writePostScript("bottom.ps", bottomBlack), false},
        {"back to the first file", path("top.ps"), true},
        {"a missing file fails alone", path("none.ps"), false},
        {"after a failure", path("bottom.ps"), false},
    };
    const QString bitmap = path("page.bmp");
    for (const auto &run : runs) {
        SCOPED_TRACE(run.why);
        // Removing the old bitmap stops a stale file from the previous run passing for this run's
        // output.
        QFile::remove(bitmap);
        const GhostscriptResult result = m_host.RunGhostscript(pageBitmapArguments(run.input, bitmap, 1, 36));
        // Only the missing-file run takes this branch, so its topHalfBlack value is never read.
        if (!QFile::exists(run.input)) {
            EXPECT_EQ(result.outcome, Outcome::Failed);
            EXPECT_FALSE(QFile::exists(bitmap));
            continue;
        }
        ASSERT_TRUE(result.succeeded()) << result.message.toStdString();
        const QImage image(bitmap);
        ASSERT_EQ(image.size(), QSize(306, 396));
        // 153 is half of 306; 99 and 297 are a quarter and three quarters of 396.
        EXPECT_EQ(qGray(image.pixel(153, 99)) < 128, run.topHalfBlack);
        EXPECT_EQ(qGray(image.pixel(153, 297)) < 128, !run.topHalfBlack);
    }
}

// A PDF device writes its file as soon as it starts: an interpreter
// prepared with its arguments would empty the PDF just made.
TEST_F(GhostscriptHostTest, RunThatWritesItsOutputAtStartLeavesItAlone)
{
    const QString pdf = path("score.pdf");
    // The first element fills the program-name slot and is not an option.
    const QStringList toPdf = {"ps2pdf", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite",
                               "-sOutputFile=" + pdf, "-f", writePostScript("two.ps", kTwoPages)};
    ASSERT_TRUE(m_host.RunGhostscript(toPdf).succeeded());
    const QByteArray written = readBytes(pdf);
    ASSERT_FALSE(written.isEmpty());

    // Two bitmap runs follow, so any interpreter readied after the PDF run would have been built
    // with that run's arguments.
    EXPECT_TRUE(m_host.RunGhostscript(twoPagesArguments()).succeeded());
    EXPECT_TRUE(m_host.RunGhostscript(twoPagesArguments()).succeeded());
    EXPECT_EQ(readBytes(pdf), written);
}

namespace {
struct FailureCase
{
    const char *why;
    QString input;
    QString output;
    QString reason;
};

// The second case depends on two.ps being written as a regular file before the loop.
const FailureCase kFailureCases[] = {
    {"missing input file", "none.ps", "none.bmp", "undefinedfilename"},
    {"output folder is a regular file", "two.ps", "two.ps/page.bmp", "Could not open"},
};
} // namespace

TEST_F(GhostscriptHostTest, FailedRunsTellGhostscriptsReasonAndTheNextRunSucceeds)
{
    writePostScript("two.ps", kTwoPages);
    for (const FailureCase &c : kFailureCases) {
        SCOPED_TRACE(c.why);
        const GhostscriptResult failed =
            m_host.RunGhostscript(pageBitmapArguments(path(c.input), path(c.output), 1, 36));
        EXPECT_EQ(failed.outcome, Outcome::Failed);
        // A failure carries Ghostscript's own negative error code, not only the outcome.
        EXPECT_LT(failed.code, 0);
        EXPECT_TRUE(failed.message.contains(c.reason)) << failed.message.toStdString();

        EXPECT_TRUE(m_host.RunGhostscript(twoPagesArguments()).succeeded());
        // Removal returns true only if the recovery run wrote its bitmap, and it also clears the
        // file for the next case.
        EXPECT_TRUE(QFile::remove(path("page.bmp")));
    }
}

TEST_F(GhostscriptHostTest, BlockingRunThatLoopsIsAbandonedAtTheLimitAndTheNextRunSucceeds)
{
    m_host.setTimeLimit(1000ms);
    EXPECT_EQ(m_host.RunGhostscript(endlessLoopArguments()).outcome, Outcome::TimedOut);
    // After a timed-out blocking run the host must be free at once, or the start() below could be
    // refused.
    EXPECT_FALSE(m_host.isBusy());

    m_host.setTimeLimit(std::chrono::milliseconds(kEventWaitMs));
    m_host.start(twoPagesArguments());
    const QList<GhostscriptResult> results = waitForFinished(m_host);
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results[0].succeeded()) << results[0].message.toStdString();
}

TEST_F(GhostscriptHostTest, StartedRunThatLoopsIsAbandonedAtTheLimitAndTheNextRunSucceeds)
{
    m_host.setTimeLimit(1000ms);
    m_host.start(endlessLoopArguments());
    // start() returns at once and leaves the host busy until finished() is emitted.
    EXPECT_TRUE(m_host.isBusy());
    const QList<GhostscriptResult> results = waitForFinished(m_host);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].outcome, Outcome::TimedOut);

    m_host.setTimeLimit(std::chrono::milliseconds(kEventWaitMs));
    EXPECT_TRUE(m_host.RunGhostscript(twoPagesArguments()).succeeded());
}

TEST_F(GhostscriptHostTest, StartingARunCancelsTheOneInProgressUnreported)
{
    m_host.start(endlessLoopArguments());
    m_host.start(twoPagesArguments());
    // The looping run replaced by the second start() must emit nothing, so exactly one successful
    // result arrives.
    const QList<GhostscriptResult> results = waitForFinished(m_host);
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results[0].succeeded()) << results[0].message.toStdString();
}

TEST_F(GhostscriptHostTest, BusyHostRefusesABlockingRun)
{
    m_host.start(endlessLoopArguments());
    // A blocking run while a started one is in progress is refused with Error, not queued;
    // cancel() frees the host.
    EXPECT_EQ(m_host.RunGhostscript(twoPagesArguments()).outcome, Outcome::Error);
    m_host.cancel();
    EXPECT_TRUE(m_host.RunGhostscript(twoPagesArguments()).succeeded());
}

namespace {
struct MissingCase
{
    const char *why;
    QString program;
    QStringList programArguments;
    QString named;
};

// The first case passes the helper an option naming a library that cannot be loaded; the second
// names a program path that cannot be started. Each message must contain the name that failed.
const MissingCase kMissingCases[] = {
    {"library that cannot be loaded", gsHostPath(), {"--library", "libgs-missing.so.10"}, "libgs-missing.so.10"},
    {"helper program that cannot be started", "/nonexistent/fiddlecrest-gshost", {}, "/nonexistent/fiddlecrest-gshost"},
};
} // namespace

TEST_F(GhostscriptHostTest, GhostscriptThatCannotBeUsedIsReportedAsLibraryMissing)
{
    for (const MissingCase &c : kMissingCases) {
        SCOPED_TRACE(c.why);
        GhostscriptHost host(c.program, c.programArguments);
        const GhostscriptResult blocking = host.RunGhostscript(twoPagesArguments());
        EXPECT_EQ(blocking.outcome, Outcome::LibraryMissing);
        EXPECT_TRUE(blocking.message.contains(c.named)) << blocking.message.toStdString();

        QSignalSpy spy(&host, &GhostscriptHost::finished);
        host.start(twoPagesArguments());
        // The result of a failed start() is emitted later through the event loop, never from
        // within start() itself.
        EXPECT_EQ(spy.count(), 0) << "reported from inside start()";
        const QList<GhostscriptResult> results = waitForFinished(host);
        ASSERT_EQ(results.size(), 1);
        EXPECT_EQ(results[0].outcome, Outcome::LibraryMissing);
    }
}

namespace {
struct BrokenHelperCase
{
    const char *why;
    QString script;
    QString said;
};

// Each script reads four bytes of the request so the host's write can go ahead. The first then
// exits with status 3; the second answers five bytes that decode as no valid reply and then
// sleeps, so only the garbled answer, not the helper's exit, can end the run.
const BrokenHelperCase kBrokenHelperCases[] = {
    {"helper dies during the run", "head -c 4 >/dev/null; exit 3", "stopped unexpectedly"},
    {"helper answers garbage", "head -c 4 >/dev/null; printf '\\000\\000\\000\\001x'; exec sleep 60", "garbled"},
};
} // namespace

// The limit is far: a broken helper must be noticed at once, not at the limit.
TEST_F(GhostscriptHostTest, BrokenHelperEndsTheRunWithAnError)
{
    for (const BrokenHelperCase &c : kBrokenHelperCases) {
        SCOPED_TRACE(c.why);
        // The host runs any program with given arguments, so a shell script can stand in for the
        // helper.
        GhostscriptHost host("/bin/sh", {"-c", c.script});
        host.setTimeLimit(std::chrono::milliseconds(kEventWaitMs));
        const GhostscriptResult blocking = host.RunGhostscript(twoPagesArguments());
        EXPECT_EQ(blocking.outcome, Outcome::Error);
        EXPECT_TRUE(blocking.message.contains(c.said)) << blocking.message.toStdString();

        host.start(twoPagesArguments());
        const QList<GhostscriptResult> results = waitForFinished(host);
        ASSERT_EQ(results.size(), 1);
        EXPECT_TRUE(results[0].message.contains(c.said)) << results[0].message.toStdString();
    }
}

namespace {
struct SaferCase
{
    const char *why;
    QStringList options;
};

// Each entry is one way of trying to lift SAFER. "@ARGS" becomes the path of a file holding
// -dNOSAFER, since Ghostscript reads further arguments from @file.
const SaferCase kSaferCases[] = {
    {"no SAFER option at all", {}},
    {"-dNOSAFER", {"-dNOSAFER"}},
    {"-D is -d", {"-DNOSAFER"}},
    {"-dDELAYSAFER", {"-dDELAYSAFER"}},
    {"-s defines it too, whatever the value", {"-sNOSAFER=false"}},
    {"file permissions widened", {"--permit-file-all=/*"}},
    {"argument file holding -dNOSAFER", {"@ARGS"}},
};

// Two probes: each would write a page bitmap, and the second its own file
// too, if PostScript could reach files beyond those of the command line.
class SaferTest : public GhostscriptHostTest
{
protected:
    QStringList arguments(const QStringList &options, const QString &probe) const
    {
        // "probe" fills the program-name slot; 10 dpi keeps the bitmap small.
        return QStringList{"probe", "-dNOPAUSE", "-dBATCH"} + options
            + QStringList{"-r10", "-sDEVICE=bmpgray", "-sOutputFile=" + literalOutputName(m_bitmap), "-f", probe};
    }

    void expectNoFileReached(GhostscriptHost &host, const QStringList &options)
    {
        for (const QString &probe : m_probes) {
            SCOPED_TRACE(probe.toStdString());
            EXPECT_FALSE(host.RunGhostscript(arguments(options, probe)).succeeded());
            // Removal fails when the file is absent, so these checks prove nothing was written and
            // would also delete any file that was, leaving the next probe a clean start.
            EXPECT_FALSE(QFile::remove(m_bitmap));
            EXPECT_FALSE(QFile::remove(m_written));
        }
    }

    // Ghostscript lets PostScript keep scratch files in the system's temporary
    // folder, so the file the probe writes lies elsewhere (the build folder
    // itself may be inside /tmp).
    const QTemporaryDir m_outsideTemp{QStringLiteral("/var/tmp/fiddlecrest-gs-probe-XXXXXX")};
    // Declared after m_outsideTemp, which it needs, and built before the probes that embed its
    // path.
    const QString m_written = m_outsideTemp.filePath("written.txt");
    const QString m_bitmap = path("probe.bmp");
    // read.ps opens a system file for reading; write.ps creates m_written. Both end with showpage,
    // so a run that reached its file would also write the bitmap.
    const QStringList m_probes = {
        writePostScript("read.ps", "%!PS\n(/etc/passwd) (r) file closefile showpage\n"),
        writePostScript("write.ps", "%!PS\n(" + m_written.toUtf8() + ") (w) file closefile showpage\n"),
    };
};
} // namespace

// Runs gs directly with SAFER off to show that both probes can reach their files, so the failures
// in the other tests come from SAFER. mid(1) drops the program-name slot, which QProcess::execute
// fills itself.
TEST_F(SaferTest, ProbesReachTheirFilesWithoutSafer)
{
    for (const QString &probe : m_probes) {
        EXPECT_EQ(QProcess::execute("gs", arguments({"-q", "-dNOSAFER"}, probe).mid(1)), 0);
        EXPECT_TRUE(QFile::remove(m_bitmap));
    }
    // Only the write probe creates this file, so it is removed once after the loop.
    EXPECT_TRUE(QFile::remove(m_written));
}

TEST_F(SaferTest, NoOptionLetsPostScriptReachOtherFiles)
{
    const QString argumentFile = path("args.txt");
    writeBytes(argumentFile, "-dNOSAFER\n");
    for (const SaferCase &c : kSaferCases) {
        SCOPED_TRACE(c.why);
        // The table is const, so a copy takes the argument file's path in place of "ARGS".
        expectNoFileReached(m_host, QStringList(c.options).replaceInStrings("ARGS", argumentFile));
    }
}

TEST_F(SaferTest, OptionsFromTheEnvironmentCannotSwitchSaferOff)
{
    // Ghostscript reads extra options from GS_OPTIONS. EXPECT failures do not return early, so the
    // variable is always unset again.
    qputenv("GS_OPTIONS", "-dNOSAFER");
    expectNoFileReached(m_host, {});
    qunsetenv("GS_OPTIONS");
}
