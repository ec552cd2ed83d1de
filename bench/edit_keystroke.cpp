// Times a keystroke in a 2,000-line tune in edit mode: the key event, the
// editor's change, the undo copy, the colouring and the score refresh
// request, then the pending events (painting) of the event loop. Then the
// same in the main window while its score pane engraves the tune over and
// over (abcm2ps and Ghostscript): how late each key is handled and how long
// until it is painted.

#include "app/general.h"
#include "app/prompter.h"
#include "benchsupport.h"
#include "editor/abceditor.h"
#include "editor/editmodecontroller.h"
#include "editor/editmodeview.h"
#include "library/library.h"
#include "library/librarymodel.h"
#include "mainwindow/f_main.h"
#include "score/scorecontroller.h"
#include "score/scorerenderer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLineCount = 2000;
constexpr int kKeystrokes = 101;
constexpr int kKeyInterval = 50;
constexpr int kRenderInterval = 400;

class NoWindow : public EditModeView
{
public:
    void applyControls(const QList<ControlState> &) override {}
    void setTuneTitle(const QString &) override {}
    bool isScorePaused() const override { return false; }
    void SimulerNodeClick(const QString &) override {}
    void hideTrashPanel() override {}
    void focusTree() override {}
    void addTemplateName(const QString &) override {}
};

// The Nottingham collection's lines after an X: line, as one tune.
QString bigTune()
{
    const QDir folder(corpusPath(QStringLiteral("nmd-original")));
    QStringList lines{QStringLiteral("X:1")};
    for (const QString &name : folder.entryList({QStringLiteral("*.abc")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            lines += QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        if (lines.size() >= kLineCount)
            break;
    }
    return lines.first(std::min<qsizetype>(kLineCount, lines.size())).join(QLatin1String("\r\n"));
}

double percentile(std::vector<double> values, int percent)
{
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) * percent / 100];
}

double median(const std::vector<double> &values)
{
    return percentile(values, 50);
}

double worst(const std::vector<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

void press(QWidget &widget, Qt::Key key, const QString &text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &down);
    QApplication::sendEvent(&widget, &up);
}

// One key every kKeyInterval ms into the tune being edited in the main
// window, while a render of the whole tune is asked for every
// kRenderInterval ms besides the renders that typing asks for.
void typeWhileRendering(const NewUserHome &home, const QString &tune)
{
    f_main window;
    // One tune in the window too: the file would begin a new one at each X: line.
    const QString oneTune = QString(tune).replace(QStringLiteral("\r\nX:"), QStringLiteral("\r\n%X:"));
    if (!editInWindow(window, home.filePath(QStringLiteral("big.abc")), oneTune))
        return;
    window.resize(1280, 900);
    AbcEditor &editor = *window.txt_ABC;
    editor.setSelStart(editor.lineIndex(editor.lineCount() / 2) + 3);
    ScoreController &score = window.score();
    int started = 0;
    int pages = 0;
    int failures = 0;
    QObject::connect(&score.renderer(), &ScoreRenderer::pageRendered, [&] { ++pages; });
    QObject::connect(&score.renderer(), &ScoreRenderer::failed, [&](ScoreRenderer::Failure, const QString &detail) {
        if (failures++ == 0)
            std::printf("render failed: %s\n", qPrintable(detail));
    });
    QTimer renderRequests;
    QObject::connect(&renderRequests, &QTimer::timeout, &window, [&] {
        ++started;
        window.bt_seeScore_Click();
    });
    renderRequests.start(kRenderInterval);

    std::vector<double> lateness;
    std::vector<double> shown;
    QEventLoop loop;
    QTimer keys;
    keys.setTimerType(Qt::PreciseTimer);
    QElapsedTimer sincePrevious;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        // A stalled event loop delays the key past its interval.
        const double late = sincePrevious.isValid() ? sincePrevious.nsecsElapsed() / 1e6 - kKeyInterval : 0.0;
        sincePrevious.start();
        QElapsedTimer handling;
        handling.start();
        press(editor, Qt::Key_A, QStringLiteral("a"));
        editor.viewport()->repaint();
        lateness.push_back(std::max(0.0, late));
        shown.push_back(std::max(0.0, late) + handling.nsecsElapsed() / 1e6);
        if (int(shown.size()) == 2 * kKeystrokes) {
            keys.stop();
            loop.quit();
        }
    });
    keys.start(kKeyInterval);
    loop.exec();
    renderRequests.stop();
    std::printf("while rendering (%d render requests, %d pages shown, %d failed): key handled late by median %.2f ms, "
                "max %.2f ms; key painted after median %.2f ms, 95th percentile %.2f ms, max %.2f ms of %zu keys\n",
                started, pages, failures, median(lateness), worst(lateness), median(shown), percentile(shown, 95), worst(shown), shown.size());
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenUnlessSet();
    NewUserHome home;
    QApplication application(argc, argv);
    if (!corpusFound())
        return 1;
    home.setUpUser();
    gCreatorLine = QStringLiteral("%%abc-creator Fiddlecrest bench");
    Prompter::install(std::make_unique<SilentPrompter>());

    Library library;
    LibraryModel model(library.store());
    if (!library.createRootAndTrash(home.filePath(QStringLiteral("trash"))))
        return 1;
    const Result<QString> file = library.AddStringFile(home.filePath(QStringLiteral("one.abc")),
                                                       QStringLiteral("X:1\r\nK:D\r\nabc"), false, true, false);
    if (!file)
        return 1;
    AbcEditor editor;
    editor.resize(800, 600);
    editor.show();
    NoWindow window;
    NoSaving saving;
    EditModeController controller(library, model, editor, window, saving);
    gKFileCur = *file;
    gKTuneCur = *file + QStringLiteral("_tune1");
    const QString tune = bigTune();
    editor.setText(tune);
    controller.tb_edit_ButtonClick(QStringLiteral("abcedit"));
    editor.setSelStart(editor.lineIndex(editor.lineCount() / 2) + 3);
    QApplication::processEvents();

    std::vector<double> times;
    for (int i = 0; i < kKeystrokes; ++i) {
        QElapsedTimer timer;
        timer.start();
        press(editor, Qt::Key_A, QStringLiteral("a"));
        QApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("keystroke in a %d-line tune: median %.2f ms, slowest %.2f ms of %d keys\n",
                editor.lineCount(), median(times), worst(times), kKeystrokes);

    typeWhileRendering(home, tune);
    return 0;
}
