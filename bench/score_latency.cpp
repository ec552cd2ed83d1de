// Time from a score render request to the finished page image, beside the
// time of running abcm2ps and then gs as programs for the same page; then
// how long keystrokes wait while renders run.
//
//   score_latency [FILE]   (default: a collection of the shared corpus)

#include "app/general.h"
#include "benchsupport.h"
#include "platform/textcodec.h"
#include "score/ghostscripthost.h"
#include "score/pagebitmaparguments.h"
#include "score/scorecontroller.h"
#include "score/scorerenderer.h"
#include "score/scoreview.h"
#include "score/tunesource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 25;
constexpr int kResolution = 110;
const QString kUserOptions = QStringLiteral(" -s0.65 -O ");

QString firstTune(const QString &fileText)
{
    const qsizetype start = fileText.indexOf(QStringLiteral("X:"));
    const qsizetype next = fileText.indexOf(QStringLiteral("\nX:"), start);
    return fileText.mid(start, next < 0 ? -1 : next + 1 - start);
}

QString threePageTune()
{
    QString tune = QStringLiteral("X:1\r\nT:Three pages\r\nM:4/4\r\nL:1/8\r\nK:D\r\n");
    for (int line = 0; line < 45; ++line)
        tune += QStringLiteral("DEFG ABcd|edcB AGFE|DEFG ABcd|e2d2 c2B2|\r\n");
    return tune;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

bool runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit;
}

double renderWithPrograms(const QString &folder, const QString &tune)
{
    const QString abc = folder + QStringLiteral("/programs.abc");
    const QString ps = folder + QStringLiteral("/programs.ps");
    const QString bmp = folder + QStringLiteral("/programs.bmp");
    QElapsedTimer clock;
    clock.start();
    QFile file(abc);
    if (!file.open(QIODevice::WriteOnly) || file.write(tune.toUtf8()) < 0)
        return -1;
    file.close();
    runProgram(QStringLiteral("/usr/bin/abcm2ps"), {abc, QStringLiteral("-s0.65"), QStringLiteral("-O"), ps});
    const QStringList gsArguments = pageBitmapArguments(ps, bmp, 1, kResolution).mid(1);
    const bool ok = runProgram(QStringLiteral("/usr/bin/gs"), gsArguments) && QFile::exists(bmp);
    const double elapsed = clock.nsecsElapsed() / 1e6;
    QFile::remove(bmp);
    return ok ? elapsed : -1;
}

void compare(const char *name, const QString &tune, ScoreRenderer &renderer, const QString &folder)
{
    renderInPipeline(renderer, tune);
    renderWithPrograms(folder, tune);
    std::vector<double> pipeline;
    std::vector<double> programs;
    for (int run = 0; run < kRuns; ++run) {
        pipeline.push_back(renderInPipeline(renderer, tune));
        programs.push_back(renderWithPrograms(folder, tune));
    }
    if (std::count(pipeline.begin(), pipeline.end(), -1.0) + std::count(programs.begin(), programs.end(), -1.0) > 0) {
        std::printf("%-22s a render failed\n", name);
        return;
    }
    const double pipelineMedian = median(pipeline);
    const double programsMedian = median(programs);
    std::printf("%-22s pipeline %7.1f ms   abcm2ps+gs programs %7.1f ms   ratio %.2f\n", name,
                pipelineMedian, programsMedian, pipelineMedian / programsMedian);
}

class EditorSource : public TuneSource
{
public:
    explicit EditorSource(const QPlainTextEdit &editor) : m_editor(editor) {}
    QString tuneText() const override { return m_editor.toPlainText(); }
    QString fileHeader() const override { return {}; }
    QString oneLineTune() const override { return {}; }

private:
    const QPlainTextEdit &m_editor;
};

// 20 keystrokes a second for 10 seconds into an editor wired to the score,
// while a render is also requested every 100 ms (typing alone renders only in
// its pauses): how long each keystroke takes to handle, and how late the
// event loop delivers it.
void measureTyping(const QString &tune)
{
    QPlainTextEdit editor;
    editor.setPlainText(tune);
    editor.moveCursor(QTextCursor::End);
    EditorSource source(editor);
    ScoreView view;
    ScoreController controller(&view, &source, new GhostscriptHost(QStringLiteral(FIDDLECREST_GSHOST)));
    QObject::connect(&editor, &QPlainTextEdit::textChanged, &controller, &ScoreController::txt_ABC_Change);
    int renders = 0;
    QObject::connect(&controller.renderer(), &ScoreRenderer::pageRendered, [&] { ++renders; });

    QTimer renderRequests;
    QObject::connect(&renderRequests, &QTimer::timeout, &controller, &ScoreController::bt_seeScore_Click);
    renderRequests.start(100);

    std::vector<double> handling;
    std::vector<double> lateness;
    QEventLoop loop;
    QTimer keystrokes;
    keystrokes.setTimerType(Qt::PreciseTimer);
    QElapsedTimer sinceStart;
    sinceStart.start();
    QObject::connect(&keystrokes, &QTimer::timeout, [&] {
        lateness.push_back(sinceStart.nsecsElapsed() / 1e6 - 50.0 * double(handling.size() + 1));
        QElapsedTimer clock;
        clock.start();
        const QChar letter = QStringLiteral("abcdefg |").at(handling.size() % 9);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(&editor, &press);
        handling.push_back(clock.nsecsElapsed() / 1e6);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2 && !corpusFound())
        return 1;
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : corpusPath(QStringLiteral("nmd-original/jigs.abc"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QString first = firstTune(decodeText(file.readAll()).text);

    QTemporaryDir folder;
    gDirUser = folder.path();
    gKTuneCur = QStringLiteral("bench");
    gToolAbcm2ps = QStringLiteral("/usr/bin/abcm2ps");
    gCmdAbcm2ps = kUserOptions;
    ScoreRenderer renderer(folder.filePath(QStringLiteral("cache")),
                           new GhostscriptHost(QStringLiteral(FIDDLECREST_GSHOST)));
    std::printf("medians of %d runs, page 1 at %d dpi\n", kRuns, kResolution);
    compare("first tune of the file", first, renderer, folder.path());
    compare("three-page tune", threePageTune(), renderer, folder.path());
    measureTyping(first);
    return 0;
}
