#include "score/scorecontroller.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/resourcefolder.h"
#include "encodingcases.h"
#include "platform/textcodec.h"
#include "score/ghostscripthost.h"
#include "score/pagebitmaparguments.h"
#include "score/scoreview.h"
#include "score/tunesource.h"
#include "processes.h"
#include "scorepanewidgets.h"
#include "scriptedprompter.h"
#include "eventwait.h"
#include "filesizelimit.h"
#include "testpaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include <signal.h>

namespace {

// The texts the pane shows: a first failure is retried once, and the second failure ends either in
// the invalid-ABC text or, for a page beyond the last, in the end-of-score text.
const QString kSecondAttempt = "\n Can't display the score > second attempt, please wait...";
const QString kInvalidAbc = "\n Can't display the score : maybe invalid ABC code.";
const QString kEndOfScore = "\n  - - - (end of score) - - -";
// The %%beginps block hands Ghostscript "{ } loop", an empty procedure repeated forever, so only
// the time limit or a new request ends it.
const QString kLoopingTune = "X:1\r\nT:Loop\r\nM:4/4\r\nK:C\r\n%%beginps\r\n{ } loop\r\n%%endps\r\nCDEF|\r\n";

class FakeSource : public TuneSource
{
public:
    QString tuneText() const override { return tune; }
    QString fileHeader() const override { return header; }
    QString filePath() const override { return file; }
    QString fileName() const override { return {}; }
    QString oneLineTune() const override { return oneLine; }

    QString tune;
    QString header;
    // "<new>" is the name a never-saved text goes by in these tests; a picture named relative to
    // it is not found.
    QString file = "<new>";
    QString oneLine;
};

// A tune of `lines` music lines: 25 make two pages, 45 three.
QString longTune(int lines)
{
    QString tune = "X:1\r\nT:Long\r\nM:4/4\r\nL:1/8\r\nK:C\r\n";
    for (int line = 0; line < lines; ++line)
        tune += "CDEF GABc|cBAG FEDC|CDEF GABc|cBAG FEDC|\r\n";
    return tune;
}

// The first tune of a file: everything from its first X: line up to the next.
QString firstTune(const QString &fileText)
{
    // Slices from the first "X:" to just after the newline that ends that tune. A file with no
    // later "\nX:" gives the rest of the text.
    const qsizetype start = fileText.indexOf("X:");
    const qsizetype next = fileText.indexOf("\nX:", start);
    return fileText.mid(start, next < 0 ? -1 : next + 1 - start);
}

class ScoreControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scripted prompter records every message box instead of showing it, so tests can
        // count and read them.
        m_prompter = ScriptedPrompter::install();
        gLangue = "English";
        // Builds the controller first, so each test starts with a fresh one in an empty data
        // folder.
        useDataFolder(m_dataFolder.path());
        gKTuneCur = "_file1_tune1";
        // The tool path and options are globals read at render time, so tests may change them
        // after the controller exists.
        gToolAbcm2ps = "/usr/bin/abcm2ps";
        gCmdAbcm2ps = " -s0.65 -O ";
        // Tablature, localisation and format-file choices are cleared, so abcm2ps gets only the
        // base options unless a test sets them.
        gOptTabs.clear();
        gLocAbcm2ps.clear();
        gFmtFile.clear();
        gBlankScore = QImage(resourcePath("img/blank_std.png"));
        // Tests compare the shown picture against this blank image, so a missing resource would
        // make those checks meaningless.
        ASSERT_FALSE(gBlankScore.isNull());
        m_source.tune = "X:1\r\nT:Test\r\nM:4/4\r\nL:1/8\r\nK:G\r\nGABc dedB|\r\n";
    }

    void TearDown() override
    {
        // Ends the controller and its children before the temporary folders go away. gIni is
        // cleared because one test points it at an IniFile that lives only on its stack.
        m_controller.reset();
        gIni = nullptr;
    }

    // The tools' time limits are the program's only where a test asks for
    // them: elsewhere a loaded machine must never reach them.
    void useDataFolder(const QString &folder, const QStringList &gsHostArguments = {},
                       bool programTimeLimits = false)
    {
        // The old controller goes first, so its children end before gDirUser changes under it.
        m_controller.reset();
        gDirUser = folder;
        m_controller = std::make_unique<ScoreController>(
            &m_view, &m_source, new GhostscriptHost(gsHostPath(), gsHostArguments));
        if (!programTimeLimits) {
            renderer().setAbcm2psTimeLimit(kEventWaitMs);
            renderer().setGhostscriptTimeLimit(kEventWaitMs);
        }
        // Page requests from the view's spinner reach the controller just as they would in the
        // program.
        QObject::connect(&m_view, &ScoreView::pageRequested, m_controller.get(),
                         &ScoreController::upd_page_Change);
    }

    ScoreRenderer &renderer() { return m_controller->renderer(); }

    bool waitUntilIdle(int timeoutMs = kEventWaitMs)
    {
        // qWaitFor keeps the event loop running while polling, so process and timer signals are
        // delivered during the wait.
        return QTest::qWaitFor([this] { return !renderer().isBusy(); }, timeoutMs);
    }

    // Records every text the pane shows for a retry or a failure, in order.
    void recordMessages()
    {
        // The view's text is read when the signal arrives, since the next attempt replaces it.
        const auto record = [this] { m_messages.append(m_view.message()); };
        QObject::connect(&renderer(), &ScoreRenderer::retrying, &m_view, record);
        QObject::connect(&renderer(), &ScoreRenderer::failed, &m_view, record);
    }

    QString writeScript(const QString &name, const QString &body)
    {
        const QString path = m_scripts.filePath(name);
        writeBytes(path, ("#!/bin/sh\n" + body + "\n").toUtf8());
        // The script needs the owner's execute bit before it can be started in place of abcm2ps.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }

    // Renders at the current zoom, so only the page number varies.
    void renderPage(int page) { m_controller->PartitionRefresh(m_controller->zoom(), page, false); }

    ScriptedPrompter *m_prompter = nullptr;
    QTemporaryDir m_dataFolder;
    QTemporaryDir m_scripts;
    FakeSource m_source;
    ScorePaneWidgets m_widgets;
    // m_view is built from m_widgets' controls, so m_widgets must be declared, and therefore
    // constructed, before it.
    ScoreView m_view{m_widgets.controls()};
    std::unique_ptr<ScoreController> m_controller;
    QStringList m_messages;
};

} // namespace

TEST_F(ScoreControllerTest, FirstTuneOfAFileShowsPageOne)
{
    m_source.tune = firstTune(decodeText(readBytes(testDataPath("tunes/jigs.abc"))).text);
    ASSERT_TRUE(m_source.tune.startsWith("X:"));

    renderPage(1);
    ASSERT_TRUE(waitUntilIdle());

    // The width check below works out to 8.5 inches × 110 dpi = 935 pixels.
    EXPECT_EQ(m_widgets.txt_page->text(), "1");
    EXPECT_EQ(m_view.message(), "");
    // Letter-size page at 110 dpi.
    EXPECT_EQ(m_view.picture().width(), 935);
    EXPECT_NE(m_view.picture(), gBlankScore);
    // The bitmap file of a page is deleted after loading, so only the picture in the view remains.
    EXPECT_FALSE(QFileInfo::exists(renderer().bitmapPath(1))) << "page files are removed once shown";
}

// The helper prepares its interpreters ahead, fonts loaded: the page must
// still be exactly what Ghostscript itself makes of the same PostScript
// with the same options. Both are 8-bit grey without smoothing, so no
// tolerance: every pixel is equal.
TEST_F(ScoreControllerTest, PageIsPixelForPixelWhatGhostscriptMakesOfThePostScript)
{
    SKIP_WITHOUT_CORPUS();
    const QString text = decodeText(readBytes(corpusPath("nmd-original/jigs.abc"))).text;
    const QString bitmap = m_scripts.filePath("gs.bmp");
    // The second tune renders on the interpreter prepared after the first.
    for (const qsizetype tuneStart : {text.indexOf("X:"), text.indexOf("\nX:", text.indexOf("X:") + 1) + 1}) {
        SCOPED_TRACE(tuneStart);
        // The second start points just after the newline that precedes the tune's X: line.
        m_source.tune = firstTune(text.mid(tuneStart));
        renderPage(1);
        ASSERT_TRUE(waitUntilIdle());
        ASSERT_EQ(m_widgets.txt_page->text(), "1");

        QFile::remove(bitmap);
        // Runs gs on the renderer's own PostScript file with the very arguments the helper uses.
        // The first element, a program name, is dropped in favour of "gs -q".
        const QStringList gsArguments = pageBitmapArguments(renderer().postScriptPath(), bitmap, 1, m_controller->zoom());
        ASSERT_EQ(QProcess::execute("gs", QStringList{"-q"} + gsArguments.mid(1)), 0);
        const QImage expected = QImage(bitmap).convertToFormat(QImage::Format_Grayscale8);
        const QImage shown = m_view.picture().convertToFormat(QImage::Format_Grayscale8);
        ASSERT_EQ(shown.size(), expected.size());
        qsizetype differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            const uchar *shownRow = shown.constScanLine(y);
            const uchar *expectedRow = expected.constScanLine(y);
            // inner_product with not_equal_to adds 1 for each byte that differs, so the sum counts
            // the differing grey pixels in the row.
            differing += std::inner_product(shownRow, shownRow + shown.width(), expectedRow, qsizetype(0),
                                            std::plus<>(), std::not_equal_to<>());
        }
        EXPECT_EQ(differing, 0);
    }
}

// The cache folder is shared with the player and the export: a render
// touches only its own files, whatever the others are called.
TEST_F(ScoreControllerTest, RenderLeavesOtherFilesOfTheCacheAlone)
{
    const QDir cache(m_dataFolder.filePath("user/cache"));
    // These names are close to what a render or the player might use, so a render that cleaned up
    // by pattern would be caught.
    const QStringList others = {"tmp1.bmp", "tmp.ps", "export1.bmp", "play.abc", "score-page1.png"};
    for (const QString &name : others)
        writeBytes(cache.filePath(name), name.toUtf8());

    m_source.tune = longTune(25);
    // Page 2 and then page 1 give two renders, each of which may write and remove its own files.
    for (int page : {2, 1}) {
        renderPage(page);
        ASSERT_TRUE(waitUntilIdle());
        ASSERT_EQ(m_widgets.txt_page->text(), QString::number(page));
    }

    for (const QString &name : others)
        EXPECT_EQ(readBytes(cache.filePath(name)), name.toUtf8()) << name.toStdString();
}

// The working files stay in the cache, while a picture named relative to the
// tune file is found beside it; a text of no saved file goes without it.
TEST_F(ScoreControllerTest, APictureBesideTheTuneFileIsEngraved)
{
    m_source.tune = decodeText(readBytes(testDataPath("score/picture/picture.abc"))).text;
    const struct
    {
        const char *why;
        QString file;
        bool pictured;
    } cases[] = {
        {"a saved file", testDataPath("score/picture/picture.abc"), true},
        {"a file never saved", "<new>", false},
        {"a file whose folder is gone", m_scripts.filePath("gone/picture.abc"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        m_source.file = c.file;
        renderPage(1);
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(m_widgets.txt_page->text(), "1");
        // The PostScript file always lands in the cache folder, whichever source file the tune
        // claims to come from.
        EXPECT_TRUE(renderer().postScriptPath().startsWith(m_dataFolder.filePath("user/cache/")));
        // The picture's caption is in the PostScript only when abcm2ps found the picture beside a
        // saved tune file.
        EXPECT_EQ(readBytes(renderer().postScriptPath()).contains("(Beside the tune) show"), c.pictured);
    }
}

TEST_F(ScoreControllerTest, NoTuneOrEmptyEditorShowsTheEmptyScoreAtOnce)
{
    // A page 2 picture shown first makes it visible that the blank score replaces it while the
    // page box keeps "2".
    m_view.showPage(QImage(10, 10, QImage::Format_RGB32), 2);
    const struct
    {
        const char *why;
        QString tuneKey;
        QString text;
    } cases[] = {
        {"no tune selected", "", "X:1\r\nK:C\r\nC|\r\n"},
        {"empty editor", "_file1_tune1", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        gKTuneCur = c.tuneKey;
        m_source.tune = c.text;
        renderPage(1);
        // An empty key or an empty editor is settled at once, without starting abcm2ps, and no ABC
        // file is written.
        EXPECT_FALSE(renderer().isBusy()) << "no child is started";
        EXPECT_EQ(m_view.picture(), gBlankScore);
        EXPECT_EQ(m_widgets.txt_page->text(), "2");
        EXPECT_FALSE(QFileInfo::exists(renderer().abcPath()));
    }
}

TEST_F(ScoreControllerTest, PageBeyondTheLastTriesTwiceThenEndsTheScore)
{
    m_source.tune = longTune(25);
    recordMessages();
    // 25 lines make two pages, so page 3 does not exist; it is tried twice before the end-of-score
    // text, and the page box is cleared.
    renderPage(3);
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(m_messages, QStringList({kSecondAttempt, kEndOfScore}));
    EXPECT_EQ(m_widgets.txt_page->text(), "");
    EXPECT_EQ(m_view.picture(), gBlankScore);
}

TEST_F(ScoreControllerTest, InvalidAbcTriesTwiceThenSaysSo)
{
    m_source.tune = "this is not ABC\r\n";
    recordMessages();
    renderPage(1);
    ASSERT_TRUE(waitUntilIdle());

    // As for a missing page: one retry, then the invalid-ABC text with an empty page box and the
    // blank score.
    EXPECT_EQ(m_messages, QStringList({kSecondAttempt, kInvalidAbc}));
    EXPECT_EQ(m_widgets.txt_page->text(), "");
    EXPECT_EQ(m_view.picture(), gBlankScore);
}

// abcm2ps's file is cut after the first of two pages (the data folder's
// disk is full), yet abcm2ps exits with 0: the pane shows no page of it as
// if the score were whole, and says why.
TEST_F(ScoreControllerTest, ACutPostScriptFileShowsNoPageAndSaysWhy)
{
    m_source.tune = longTune(25);
    gToolAbcm2ps = m_scripts.filePath("abcm2ps");
    // The limit of 80 lets abcm2ps write the first of the two pages, and the script still exits
    // with 0.
    writeToolUnderFileSizeLimit(gToolAbcm2ps, "/usr/bin/abcm2ps", 80);
    QSignalSpy rendered(&renderer(), &ScoreRenderer::pageRendered);
    renderPage(1);
    ASSERT_TRUE(waitUntilIdle());

    // pageRendered never fires, so not even the written first page is shown.
    EXPECT_TRUE(rendered.isEmpty());
    EXPECT_EQ(m_view.picture(), gBlankScore);
    ASSERT_EQ(m_prompter->shown.size(), 1);
    const QString told = m_prompter->shown[0].text;
    // The message box starts with the context of the call, then holds the refusal text filled with
    // the cut file's path.
    EXPECT_TRUE(told.startsWith("Context: PartitionRefresh\r\n\r\n")) << told.toStdString();
    EXPECT_TRUE(told.contains(GetLangString("Msg", "<psNotWhole>").arg(renderer().postScriptPath())))
        << told.toStdString();
}

TEST_F(ScoreControllerTest, HungAbcm2psIsKilledAtTheLimitTwiceAndNoChildIsLeft)
{
    // Uses the program's own tool limits, which the elapsed-time check relies on.
    useDataFolder(m_dataFolder.path(), {}, true);
    const QString pids = m_scripts.filePath("pids");
    // The script logs its pid, and exec then turns it into sleep with the same pid, so the log
    // names exactly the process that must be killed.
    gToolAbcm2ps = writeScript("abcm2ps", "echo $$ >> '" + pids + "'\nexec sleep 60");
    recordMessages();
    QElapsedTimer clock;
    clock.start();
    renderPage(1);
    ASSERT_TRUE(waitUntilIdle());

    // The limit's timer may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), 2 * 1900) << "each run has its two seconds";
    // Two killed runs give the retry text and then the invalid-ABC text.
    EXPECT_EQ(m_messages, QStringList({kSecondAttempt, kInvalidAbc}));
    const QList<QByteArray> started = readBytes(pids).trimmed().split('\n');
    // Exactly two pids: one run and its single retry, with no abcm2ps started ahead while the runs
    // failed.
    ASSERT_EQ(started.size(), 2);
    for (const QByteArray &pid : started)
        EXPECT_NE(::kill(pid.toInt(), 0), 0) << "process " << pid.toStdString() << " is left";
}

// abcm2ps is started ahead for the next render: it must never outlive the
// score, nor stand in for a missing program.
TEST_F(ScoreControllerTest, Abcm2psStartedAheadEndsWithTheScoreAndAMissingOneIsReported)
{
    const QString pids = m_scripts.filePath("pids");
    gToolAbcm2ps = writeScript("abcm2ps", "echo $$ >> '" + pids + "'\nexec /usr/bin/abcm2ps \"$@\"");
    renderPage(1);
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_EQ(m_widgets.txt_page->text(), "1");
    // One pid is the render's, the second belongs to the abcm2ps started ahead for the next
    // request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return readBytes(pids).trimmed().split('\n').size() == 2; }, kEventWaitMs))
        << "no abcm2ps was started ahead";

    for (const QString &missing : {m_scripts.filePath("no-such-abcm2ps"), QString()}) {
        SCOPED_TRACE(missing.toStdString());
        m_prompter->shown.clear();
        // A path that does not exist and an empty path must each be reported in one message box
        // rather than served by the abcm2ps already waiting.
        gToolAbcm2ps = missing;
        renderPage(1);
        ASSERT_TRUE(waitUntilIdle());
        ASSERT_EQ(m_prompter->shown.size(), 1);
        EXPECT_TRUE(m_prompter->shown[0].text.startsWith("Context: PartitionRefresh"));
        EXPECT_TRUE(m_prompter->shown[0].text.contains(missing));
    }

    // Destroying the controller must end every abcm2ps it started, the one waiting ahead included.
    m_controller.reset();
    for (const QByteArray &pid : readBytes(pids).trimmed().split('\n'))
        EXPECT_NE(::kill(pid.toInt(), 0), 0) << "abcm2ps " << pid.toStdString() << " is left";
}

TEST_F(ScoreControllerTest, EscapeStopsTheRenderAndSaysSo)
{
    const QString pids = m_scripts.filePath("pids");
    gToolAbcm2ps = writeScript("abcm2ps", "echo $$ >> '" + pids + "'\nexec sleep 60");
    renderPage(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(pids).size() > 0; }, kEventWaitMs));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is handled within sendEvent, so the render has stopped and the child is killed before
    // the checks below run, with no waiting.
    QCoreApplication::sendEvent(&m_widgets.pic_Mus, &escape);

    EXPECT_FALSE(renderer().isBusy());
    EXPECT_EQ(m_view.message(), "\n Escape was pressed, refreshing stopped");
    EXPECT_NE(::kill(readBytes(pids).trimmed().toInt(), 0), 0) << "abcm2ps is left running";
}

TEST_F(ScoreControllerTest, EscapeAlsoEndsWhatAWrapperAbcm2psStarted)
{
    const QString pids = m_scripts.filePath("pids");
    // The script runs sleep in the background, logs its pid with $!, and waits for it, so sleep is
    // a grandchild of the renderer, not its direct child.
    gToolAbcm2ps = writeScript("abcm2ps", "sleep 60 &\necho $! >> '" + pids + "'\nwait");
    renderPage(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(pids).size() > 0; }));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_widgets.pic_Mus, &escape);

    const qint64 child = readBytes(pids).trimmed().toLongLong();
    // Up to 10 seconds are allowed for the grandchild to end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return isProcessDead(child); }, 10000)) << "the wrapper's child is left";
}

// A loop is a loop the second time too: no second run, and the pane says
// what happened. The limit is short only for the loop.
TEST_F(ScoreControllerTest, PostScriptLoopEndsAtTheGhostscriptLimitAsATimeOutAndTheNextTuneRenders)
{
    // Only the loop runs under the 1000 ms limit, which the message reports as 1 second.
    renderer().setGhostscriptTimeLimit(1000);
    m_source.tune = kLoopingTune;
    recordMessages();
    renderPage(1);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(m_messages,
              QStringList({"\n Can't display the score : Ghostscript did not finish within 1 seconds and was stopped."}));
    EXPECT_EQ(m_widgets.txt_page->text(), "");
    EXPECT_EQ(m_view.picture(), gBlankScore);

    // The normal limit is restored before the next tune, which must render a page with no message,
    // showing that Ghostscript recovered from the killed loop.
    renderer().setGhostscriptTimeLimit(kEventWaitMs);
    m_source.tune = "X:2\r\nT:Next\r\nM:4/4\r\nK:C\r\nCDEF|\r\n";
    renderPage(1);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(m_widgets.txt_page->text(), "1");
    EXPECT_EQ(m_view.message(), "");
}

// Seen in use: a tune selected while another loops waited for the loop's
// whole limit, twice over.
TEST_F(ScoreControllerTest, NewRequestDuringALoopEndsItAndRendersWithoutWaitingForTheLimit)
{
    // A 120-second limit makes it obvious if the new request has to wait for the loop's limit.
    renderer().setGhostscriptTimeLimit(120000);
    m_source.tune = kLoopingTune;
    QSignalSpy failed(&renderer(), &ScoreRenderer::failed);
    QSignalSpy shown(&renderer(), &ScoreRenderer::pageRendered);
    QSignalSpy engraved(&renderer(), &ScoreRenderer::pagesCounted);
    renderPage(1);
    // pagesCounted means abcm2ps has finished, so Ghostscript is now running the loop.
    ASSERT_TRUE(engraved.wait(kEventWaitMs)) << "Ghostscript never started on the loop";

    m_source.tune = "X:2\r\nT:Next\r\nM:4/4\r\nK:C\r\nCDEF|\r\n";
    renderPage(1);
    // Far below the limit: the usual render time, the helper's restart and the page.
    ASSERT_TRUE(shown.wait(60000)) << "waited for the loop's limit";
    // The superseded loop ends without a failed signal, so the pane shows only the new tune's
    // page.
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(m_widgets.txt_page->text(), "1");
    EXPECT_EQ(m_view.message(), "");
}

TEST_F(ScoreControllerTest, MissingGhostscriptLibrarySwitchesToManualMode)
{
    // The helper is told to load a library that does not exist, so Ghostscript cannot start.
    useDataFolder(m_dataFolder.path(), {"--library", "bogus"});
    QSignalSpy manual(m_controller.get(), &ScoreController::manualModeChanged);
    renderPage(1);
    ASSERT_TRUE(waitUntilIdle());

    ASSERT_EQ(m_prompter->shown.size(), 1);
    // A single warning box, starting with the translated library error, names the bad library; the
    // pane then shows the degraded-mode text.
    EXPECT_TRUE(m_prompter->shown[0].text.startsWith(GetLangString("Msg", "<gsdllErr>")));
    EXPECT_TRUE(m_prompter->shown[0].text.contains("bogus"));
    EXPECT_EQ(m_prompter->shown[0].icon, Prompter::Icon::Warning);
    EXPECT_EQ(m_view.message(), GetLangString("Msg", "<gsDegrad>"));
    // manualModeChanged fires once, with true.
    ASSERT_EQ(manual.count(), 1);
    EXPECT_TRUE(manual[0][0].toBool());
    EXPECT_TRUE(m_controller->isManualMode());

    renderPage(1);
    // In manual mode, a page request alone starts nothing.
    EXPECT_FALSE(renderer().isBusy()) << "manual mode renders only on request";
}

TEST_F(ScoreControllerTest, ZoomRendersAtTheNewResolutionWithinItsRange)
{
    const struct
    {
        int zoom;
        int width; // a letter-size page is 8.5 inches wide
    } cases[] = {{60, 510}, {200, 1700}, {20, 425}, {400, 2550}};
    // Widths are 8.5 inches × the resolution: 60 gives 510 and 200 gives 1700. The zoom is held in
    // range: 20 is raised to 50 (425 pixels) and 400 lowered to 300 (2550 pixels).
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zoom);
        m_controller->sl_Zoom_Change(c.zoom);
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(m_view.picture().width(), c.width);
    }
}

TEST_F(ScoreControllerTest, ManualModeRendersOnlyOnRequest)
{
    m_controller->setManualMode(true);
    // A zoom change is stored but renders nothing in manual mode.
    m_controller->sl_Zoom_Change(60);
    EXPECT_FALSE(renderer().isBusy());

    // The request renders at the stored zoom of 60, that is 510 pixels wide.
    m_controller->bt_seeScore_Click();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(m_view.picture().width(), 510);
    EXPECT_EQ(m_widgets.txt_page->text(), "1");
}

TEST_F(ScoreControllerTest, PageSpinnerRendersTheNextPageFromItsTopAndStopsAtTheLast)
{
    m_source.tune = longTune(25);
    m_widgets.pic_Mus.show();
    // The pane must be visible with its size set, so the vertical scroll bar has a range to move
    // in.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_widgets.pic_Mus));
    renderPage(1);
    ASSERT_TRUE(waitUntilIdle());
    // The view is scrolled to the bottom, so the next check can show that a new page starts at its
    // top.
    m_widgets.scr_musV->setValue(m_widgets.scr_musV->maximum());

    m_widgets.upd_page->stepBy(1);
    EXPECT_EQ(m_widgets.txt_page->text(), "2") << "the spinner writes the box first";
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(m_widgets.txt_page->text(), "2");
    EXPECT_EQ(m_view.message(), "");
    EXPECT_EQ(m_widgets.scr_musV->value(), m_widgets.scr_musV->minimum());

    m_widgets.upd_page->stepBy(1);
    // With 25 lines there is no page 3, so stepping past page 2 starts no render and the box keeps
    // "2".
    EXPECT_FALSE(renderer().isBusy()) << "the spinner went past the last page";
    EXPECT_EQ(m_widgets.txt_page->text(), "2");

    m_widgets.upd_page->stepBy(-1);
    // The first step goes to page 1; the second is held there.
    m_widgets.upd_page->stepBy(-1);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(m_widgets.txt_page->text(), "1") << "the spinner stops at page 1";
}

TEST_F(ScoreControllerTest, DataFolderWithPercentSignsRendersPageOne)
{
    // The folder name holds both a bare % and %d, which Ghostscript would read as formats in an
    // output path unless escaped.
    const QString folder = m_dataFolder.filePath("Réels 100% %d");
    useDataFolder(folder);
    renderPage(1);
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(m_widgets.txt_page->text(), "1");
    EXPECT_EQ(m_view.picture().width(), 935);
    EXPECT_TRUE(renderer().postScriptPath().startsWith(folder + "/user/cache/"));
}

TEST_F(ScoreControllerTest, NewestOfQuickRequestsIsTheOnlyOneShownAndChildrenNeverOverlap)
{
    const QString lock = m_scripts.filePath("running");
    const QString overlaps = m_scripts.filePath("overlaps");
    // mkdir serves as an atomic lock: if a second run starts while the directory exists, mkdir
    // fails and an overlap line is written.
    gToolAbcm2ps = writeScript("abcm2ps", QString("mkdir '%1' || echo overlap >> '%2'\n"
                                                  "/usr/bin/abcm2ps \"$@\"; code=$?\n"
                                                  "rmdir '%1'; exit $code").arg(lock, overlaps));
    QSignalSpy shown(&renderer(), &ScoreRenderer::pageRendered);

    // Three requests in quick succession at zooms 60, 80 and 100: only the last is drawn, 8.5 ×
    // 100 = 850 pixels wide.
    m_controller->PartitionRefresh(60, 1, false);
    m_controller->PartitionRefresh(80, 1, false);
    m_controller->PartitionRefresh(100, 1, false);
    ASSERT_TRUE(waitUntilIdle());

    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(m_view.picture().width(), 850) << "the newest request's resolution";
    EXPECT_FALSE(QFileInfo::exists(overlaps)) << "two abcm2ps ran at once";
}

TEST_F(ScoreControllerTest, AccentsOfEveryFileEncodingReachTheEngravedTitle)
{
    for (const EncodingCase &c : kEncodingCases) {
        SCOPED_TRACE(c.why);
        const QString text = decodeText(c.file).text;
        const qsizetype tuneStart = text.indexOf("X:");
        // The file's header goes to the source's header and the tune to its tune, so each encoding
        // goes through both parts of the text abcm2ps receives.
        m_source.header = text.left(tuneStart).trimmed() + "\r\n";
        m_source.tune = text.mid(tuneStart);
        renderPage(1);
        ASSERT_TRUE(waitUntilIdle());
        ASSERT_EQ(m_widgets.txt_page->text(), "1");

        const QString postScript = QString::fromUtf8(readBytes(renderer().postScriptPath()));
        const QString title = postScript.mid(postScript.indexOf("% --- title"), 200);
        EXPECT_TRUE(title.startsWith("% --- title Café €\n")) << title.toStdString();
        // The glyph names /eacute and /Euro in the title show the characters reached the
        // PostScript as glyphs.
        EXPECT_TRUE(title.contains("/eacute") && title.contains("/Euro")) << "not engraved as accents";
    }
}

TEST_F(ScoreControllerTest, OneLineModeEngravesTheCaretLineWithOrWithoutTheFileHeader)
{
    IniFile settings(m_dataFolder.filePath("fidcrest.ini"));
    // The ini file lives on this test's stack; TearDown clears gIni afterwards.
    gIni = &settings;
    m_source.header = "%%scale 0.7\r\n";
    m_source.oneLine = "X:1\r\nT:Caret line\r\nK:D\r\nDEFG|\r\n";
    const struct
    {
        const char *useHdr;
        QString written;
    } cases[] = {
        {"1", "%%scale 0.7\r\n\r\nX:1\r\nT:Caret line\r\nK:D\r\nDEFG|\r\n\r\n"},
        {"0", "X:1\r\nT:Caret line\r\nK:D\r\nDEFG|\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.useHdr);
        settings.writeValue("Editeur", "useHdr", c.useHdr);
        m_controller->chk_OneLine_Click(true);
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(QString::fromUtf8(readBytes(renderer().abcPath())), c.written);
        EXPECT_EQ(m_widgets.txt_page->text(), "1");
    }
}

TEST_F(ScoreControllerTest, TablatureAndCyrillicChoicesReachAbcm2psInOrder)
{
    const QString arguments = m_scripts.filePath("arguments");
    // The script writes each argument on its own line before running the real abcm2ps with them.
    gToolAbcm2ps = writeScript("abcm2ps", "printf '%s\\n' \"$@\" > '" + arguments + "'\nexec /usr/bin/abcm2ps \"$@\"");
    gFmtFile = testDataPath("score/tablatures.fmt");

    m_controller->lst_Tabs_Click(2, 4);
    ASSERT_TRUE(waitUntilIdle());
    m_controller->chk_cyril_Click(true, true);
    ASSERT_TRUE(waitUntilIdle());

    // "-" reads the tune from standard input; the tablature format and -T2 come next, then the
    // Cyrillic font format, then the user options split at spaces, and the output path last.
    EXPECT_EQ(QString::fromUtf8(readBytes(arguments)).split('\n', Qt::SkipEmptyParts),
              QStringList({"-", "-F", gFmtFile, "-T2", "-F", resourcePath("rufnt.fmt"),
                           "-s0.65", "-O", renderer().postScriptPath()}));

    m_controller->lst_Tabs_Click(0, 4);
    m_controller->chk_cyril_Click(false, true);
    ASSERT_TRUE(waitUntilIdle());
    // With both choices turned off, only the base arguments remain.
    EXPECT_EQ(QString::fromUtf8(readBytes(arguments)).split('\n', Qt::SkipEmptyParts),
              QStringList({"-", "-s0.65", "-O", renderer().postScriptPath()}));
}
