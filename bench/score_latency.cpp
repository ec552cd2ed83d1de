// Time from a score render request to the finished page image, beside the
// time of the SVG route (abcm2ps -g, painted by Qt) and of running abcm2ps
// and then gs as programs for the same page, with the time of each step of
// the pipeline alone; then how long keystrokes wait while renders run.
//
//   score_latency [FILE]   (default: a collection of the shared corpus)

#include "app/general.h"
#include "benchsupport.h"
#include "editor/abceditor.h"
#include "mainwindow/f_main.h"
#include "platform/textcodec.h"
#include "score/abcm2psarguments.h"
#include "score/abcm2psrunner.h"
#include "score/ghostscripthost.h"
#include "score/pagebitmaparguments.h"
#include "score/scorecontroller.h"
#include "score/scorerenderer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Counted rounds per route: timeInTurns runs kRuns + 1 rounds and drops the first, so each route's
// median is taken over 25 values and is the 13th of them after sorting.
constexpr int kRuns = 25;
// Dots per inch of page 1 in every route; the SVG route's picture is qRound(8.5 × 110) = 935 by 11
// × 110 = 1210 pixels.
constexpr int kResolution = 110;
// Given to the renderer and to the step-by-step abcm2ps run; the two program routes pass the same
// -s0.65 and -O as separate arguments, so every route engraves at the same scale.
const QString kUserOptions = QStringLiteral(" -s0.65 -O ");

// Cuts from the first "X:" through the newline before the next "\nX:", or to the end when there is
// none. For "X:1\nK:D\nX:2", start is 0 and next is 7, so the length is 8 and the result is
// "X:1\nK:D\n".
QString firstTune(const QString &fileText)
{
    const qsizetype start = fileText.indexOf(QStringLiteral("X:"));
    const qsizetype next = fileText.indexOf(QStringLiteral("\nX:"), start);
    return fileText.mid(start, next < 0 ? -1 : next + 1 - start);
}

// Forty-five lines of four bars each, 180 bars in all, give a tune that runs over several pages.
QString threePageTune()
{
    QString tune = QStringLiteral("X:1\r\nT:Three pages\r\nM:4/4\r\nL:1/8\r\nK:D\r\n");
    for (int line = 0; line < 45; ++line)
        tune += QStringLiteral("DEFG ABcd|edcB AGFE|DEFG ABcd|e2d2 c2B2|\r\n");
    return tune;
}

// Takes its own copy so the callers' vectors keep their order. For an even count it returns the
// upper of the two middle values. Every caller passes at least one value: 25 per route, 200
// keystrokes.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Waits in a nested event loop until the shared renderer reports either pageRendered or failed.
// Only pageRendered sets shown, so a failure returns -1, which timeInTurns treats as the end of
// the timing. Both connections are removed before returning, so later signals from the renderer do
// not reach this call's locals.
double renderInPipeline(ScoreRenderer &renderer, const QString &tune)
{
    QEventLoop loop;
    bool shown = false;
    const auto done = QObject::connect(&renderer, &ScoreRenderer::pageRendered, &loop, [&] {
        shown = true;
        loop.quit();
    });
    const auto failed = QObject::connect(&renderer, &ScoreRenderer::failed, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    renderer.render({tune, QStringLiteral("/usr/bin/abcm2ps"), {}, {}, kUserOptions, 1, kResolution});
    loop.exec();
    const double elapsed = clock.nsecsElapsed() / 1e6;
    QObject::disconnect(done);
    QObject::disconnect(failed);
    return shown ? elapsed : -1;
}

// waitForFinished uses Qt's default timeout. Only a crash or a timeout counts as failure; a
// non-zero exit code still returns true.
bool runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit;
}

bool writeTune(const QString &path, const QString &tune)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(tune.toUtf8()) >= 0;
}

double elapsedMs(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() / 1e6;
}

// The clock also covers writing the ABC file, as the pipeline's own write does. The result of
// abcm2ps is not checked here, so success depends only on gs and on the bitmap existing.
double renderWithPrograms(const QString &folder, const QString &tune)
{
    const QString abc = folder + QStringLiteral("/programs.abc");
    const QString ps = folder + QStringLiteral("/programs.ps");
    const QString bmp = folder + QStringLiteral("/programs.bmp");
    QElapsedTimer clock;
    clock.start();
    if (!writeTune(abc, tune))
        return -1;
    runProgram(QStringLiteral("/usr/bin/abcm2ps"), {abc, QStringLiteral("-s0.65"), QStringLiteral("-O"), ps});
    // The first element of pageBitmapArguments is dropped and the rest go to gs.
    const QStringList gsArguments = pageBitmapArguments(ps, bmp, 1, kResolution).mid(1);
    const bool ok = runProgram(QStringLiteral("/usr/bin/gs"), gsArguments) && QFile::exists(bmp);
    const double elapsed = elapsedMs(clock);
    // Removing the bitmap means the next round's QFile::exists cannot pass on a page left from
    // this one.
    QFile::remove(bmp);
    return ok ? elapsed : -1;
}

// What a musician would pick today: abcm2ps writes SVG, and Qt paints it
// into a grey picture of the size the pane shows (a letter page at the
// resolution); the SVG holds only the music's own area.
double renderWithSvg(const QString &folder, const QString &tune)
{
    const QString abc = folder + QStringLiteral("/svg.abc");
    // abcm2ps is told to write svg.svg, but the page is read from svg001.svg. That file is deleted
    // before the clock starts, so a stale page from an earlier round cannot make the renderer
    // valid.
    const QString svg = folder + QStringLiteral("/svg001.svg");
    QFile::remove(svg);
    QElapsedTimer clock;
    clock.start();
    if (!writeTune(abc, tune))
        return -1;
    runProgram(QStringLiteral("/usr/bin/abcm2ps"),
               {QStringLiteral("-g"), abc, QStringLiteral("-s0.65"), QStringLiteral("-O"), folder + QStringLiteral("/svg.svg")});
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return -1;
    QImage page(qRound(8.5 * kResolution), 11 * kResolution, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    QPainter painter(&page);
    // SVG pixels are 96 to the inch.
    painter.scale(kResolution / 96.0, kResolution / 96.0);
    renderer.render(&painter, QRectF(QPointF(0, 0), renderer.defaultSize()));
    painter.end();
    return elapsedMs(clock);
}

// Each step of the pipeline alone, in the pipeline's own classes, for
// where the time goes.
class PipelineSteps
{
public:
    // The steps hand work on through fixed files in one folder. engrave writes steps.ps, convert
    // turns it into steps.bmp, and decode reads that bitmap. They must run in that order, which
    // the order of compare's list keeps.
    explicit PipelineSteps(const QString &folder) : m_folder(folder) {}

    double writeText(const QString &tune) const
    {
        QElapsedTimer clock;
        clock.start();
        return writeTune(abcPath(), tune) ? elapsedMs(clock) : -1;
    }

    double engrave(const QString &tune)
    {
        QEventLoop loop;
        bool ready = false;
        const auto done = QObject::connect(&m_abcm2ps, &Abcm2psRunner::finished, &loop, [&](const ToolOutcome &outcome) {
            ready = outcome.isReady();
            loop.quit();
        });
        QElapsedTimer clock;
        clock.start();
        // The tune goes in as bytes with "-" as the input, so writeText's file is not what abcm2ps
        // engraves.
        m_abcm2ps.start({QStringLiteral("/usr/bin/abcm2ps"),
                         scoreAbcm2psArguments(QStringLiteral("-"), {}, {}, kUserOptions, postScriptPath()), m_folder},
                        tune.toUtf8(), postScriptPath(), 10000);
        loop.exec();
        QObject::disconnect(done);
        return ready ? elapsedMs(clock) : -1;
    }

    double convert()
    {
        // The old bitmap is removed first, so decode cannot read a page made in an earlier round
        // if this conversion fails.
        QFile::remove(bitmapPath());
        QEventLoop loop;
        bool ok = false;
        const auto done = QObject::connect(&m_ghostscript, &GhostscriptHost::finished, &loop,
                                           [&](const GhostscriptResult &result) {
                                               ok = result.succeeded();
                                               loop.quit();
                                           });
        QElapsedTimer clock;
        clock.start();
        m_ghostscript.start(pageBitmapArguments(postScriptPath(), bitmapPath(), 1, kResolution));
        loop.exec();
        QObject::disconnect(done);
        return ok ? elapsedMs(clock) : -1;
    }

    double decode() const
    {
        QElapsedTimer clock;
        clock.start();
        QImage image(bitmapPath());
        // Converting to RGB32 is inside the timed span, so the figure covers loading and
        // conversion together.
        image.convertTo(QImage::Format_RGB32);
        return image.isNull() ? -1 : elapsedMs(clock);
    }

private:
    QString abcPath() const { return m_folder + QStringLiteral("/steps.abc"); }
    QString postScriptPath() const { return m_folder + QStringLiteral("/steps.ps"); }
    QString bitmapPath() const { return m_folder + QStringLiteral("/steps.bmp"); }

    QString m_folder;
    Abcm2psRunner m_abcm2ps;
    GhostscriptHost m_ghostscript{QStringLiteral(FIDDLECREST_GSHOST)};
};

// One route or step: run returns milliseconds, or a negative value on failure. times gathers only
// the counted rounds.
struct Timing
{
    const char *name;
    std::function<double()> run;
    std::vector<double> times = {};
};

// The routes take turns, so that each meets the same load; the first round
// warms up and is not counted.
bool timeInTurns(std::vector<Timing> &timings)
{
    // run goes from 0 to kRuns, which is 26 rounds; round 0 is the warm-up. The first negative
    // time stops every route.
    for (int run = 0; run <= kRuns; ++run) {
        for (Timing &timing : timings) {
            const double time = timing.run();
            if (time < 0) {
                std::printf("%s failed\n", timing.name);
                return false;
            }
            if (run > 0)
                timing.times.push_back(time);
        }
    }
    return true;
}

void compare(const char *name, const QString &tune, ScoreRenderer &renderer, const QString &folder)
{
    PipelineSteps steps(folder);
    // The steps take their turns among the routes too: the helper prepares
    // its next interpreter meanwhile, as it does between renders in the window.
    std::vector<Timing> timings = {
        {"pipeline", [&] { return renderInPipeline(renderer, tune); }},
        {"SVG route", [&] { return renderWithSvg(folder, tune); }},
        {"abcm2ps+gs programs", [&] { return renderWithPrograms(folder, tune); }},
        {"write the ABC", [&] { return steps.writeText(tune); }},
        {"abcm2ps", [&] { return steps.engrave(tune); }},
        {"Ghostscript", [&] { return steps.convert(); }},
        {"decode the page", [&] { return steps.decode(); }},
    };
    if (!timeInTurns(timings))
        return;
    // Indices 0 to 2 are the three whole routes, in the order compare lists them; the single steps
    // start at index 3.
    const double pipeline = median(timings[0].times);
    const double svg = median(timings[1].times);
    const double programs = median(timings[2].times);
    std::printf("%-24s pipeline %6.1f ms   SVG route %6.1f ms   programs %6.1f ms   "
                "pipeline/SVG %.2f   pipeline/programs %.2f\n",
                name, pipeline, svg, programs, pipeline / svg, pipeline / programs);
    std::printf("%-24s steps alone:", "");
    for (auto part = timings.begin() + 3; part != timings.end(); ++part)
        std::printf("  %s %.1f ms", part->name, median(part->times));
    std::printf("\n");
}

// 20 keystrokes a second for 10 seconds into the tune being edited in the
// main window, while a render is also requested every 100 ms (typing alone
// renders only in its pauses): how long each keystroke takes to handle, and
// how late the event loop delivers it.
void measureTyping(const NewUserHome &home, const QString &tune)
{
    // The cursor is moved to the end so each typed letter is appended to the tune.
    f_main window;
    if (!editInWindow(window, home.filePath(QStringLiteral("typing.abc")), tune))
        return;
    AbcEditor &editor = *window.txt_ABC;
    editor.moveCursor(QTextCursor::End);
    int renders = 0;
    // Counts every page the window's renderer finishes during the ten seconds.
    QObject::connect(&window.score().renderer(), &ScoreRenderer::pageRendered, [&] { ++renders; });

    QTimer renderRequests;
    // A request every 100 ms makes about 100 render requests while the 200 keystrokes run.
    QObject::connect(&renderRequests, &QTimer::timeout, &window, &f_main::bt_seeScore_Click);
    renderRequests.start(100);

    std::vector<double> handling;
    std::vector<double> lateness;
    QEventLoop loop;
    QTimer keystrokes;
    keystrokes.setTimerType(Qt::PreciseTimer);
    QElapsedTimer sinceStart;
    sinceStart.start();
    QObject::connect(&keystrokes, &QTimer::timeout, [&] {
        // Keystroke n (1-based) is due 50·n ms after the start. For the third one, handling holds
        // 2 values, so it is due at 150 ms; if it arrives at 163 ms it is 13 ms late.
        lateness.push_back(sinceStart.nsecsElapsed() / 1e6 - 50.0 * double(handling.size() + 1));
        QElapsedTimer clock;
        clock.start();
        // The nine characters repeat in turn, so spaces and bar lines are typed among the notes.
        const QChar letter = QStringLiteral("abcdefg |").at(handling.size() % 9);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
        // sendEvent delivers the event straight away, so the timed span covers the editor's whole
        // handling of the key.
        QApplication::sendEvent(&editor, &press);
        handling.push_back(clock.nsecsElapsed() / 1e6);
        // 200 keystrokes every 50 ms make the ten seconds.
        if (handling.size() == 200) {
            keystrokes.stop();
            loop.quit();
        }
    });
    keystrokes.start(50);
    loop.exec();
    renderRequests.stop();
    std::printf("typing 20 keys/s for 10 s with renders running: keystroke handling median %.2f ms, "
                "max %.2f ms; delivered late by median %.2f ms, max %.2f ms; %d pages shown\n",
                median(handling), *std::max_element(handling.begin(), handling.end()), median(lateness),
                *std::max_element(lateness.begin(), lateness.end()), renders);
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenUnlessSet();
    NewUserHome home;
    QApplication application(argc, argv);
    // With no file argument, the run needs the shared corpus; if it is missing, the program exits
    // with 1.
    if (argc < 2 && !corpusFound())
        return 1;
    home.setUpUser();
    Prompter::install(std::make_unique<SilentPrompter>());
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : corpusPath(QStringLiteral("nmd-original/jigs.abc"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(path));
        return 1;
    }
    // Only the file's first tune is timed; it is decoded from the raw bytes first.
    const QString first = firstTune(decodeText(file.readAll()).text);

    ScoreRenderer renderer(home.filePath(QStringLiteral("cache")),
                           new GhostscriptHost(QStringLiteral(FIDDLECREST_GSHOST)));
    std::printf("medians of %d runs, page 1 at %d dpi\n", kRuns, kResolution);
    // Both comparisons share one renderer and the home folder. Each route writes files under its
    // own names (programs.*, svg*, steps.*), so the routes do not overwrite each other's files.
    compare("first tune of the file", first, renderer, home.path());
    compare("three-page tune", threePageTune(), renderer, home.path());
    measureTyping(home, first);
    return 0;
}
