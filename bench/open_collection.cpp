// Times opening a big collection: reading the file, building it into the
// library, rebuilding the file and every tune text, expanding every tune and
// scrolling the tree from its top to its bottom offscreen, each step with
// the view laid out and painted. Prints the median of REPEAT runs.

#include "app/general.h"
#include "app/prompter.h"
#include "benchsupport.h"
#include "library/library.h"
#include "library/librarymodel.h"
#include "library/librarytreeview.h"
#include "library/textreading.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// The figures of one pass: tune and node counts, and milliseconds keyed by step name. main reads
// every step in its list with at(), so each successful run must lap all six names.
struct Run
{
    int tunes = 0;
    int nodes = 0;
    std::map<std::string, double> milliseconds;
};

// Each lap stores the time since the previous lap (or since construction) under the step name and
// restarts the timer, so the steps follow one another without overlap; lapping the same name twice
// keeps only the later time.
class Stopwatch
{
public:
    explicit Stopwatch(Run &run) : m_run(run) { m_timer.start(); }
    void lap(const std::string &step)
    {
        m_run.milliseconds[step] = m_timer.nsecsElapsed() / 1e6;
        m_timer.restart();
    }

private:
    Run &m_run;
    QElapsedTimer m_timer;
};

// Lets the view lay itself out and paints it, as the event loop would.
void settle(LibraryTreeView &view)
{
    QCoreApplication::processEvents();
    view.viewport()->repaint();
}

// Repaints after each scroll so that both the top and the bottom of the tree are actually painted,
// not just scrolled to.
void scrollTopToBottom(LibraryTreeView &view)
{
    view.scrollToTop();
    view.viewport()->repaint();
    view.scrollToBottom();
    view.viewport()->repaint();
}

// Builds a fresh library, model and view on every call, so no run reuses the nodes of the one
// before. The root, the trash and the first settle come before the Stopwatch is made, so they are
// not timed. Returns false on any failure.
bool runOnce(const QString &path, Run &run)
{
    QTemporaryDir folder;
    Library library;
    LibraryModel model(library.store());
    LibraryTreeView view;
    view.setLibraryModel(&model);
    view.resize(400, 900);
    view.show();
    if (!library.createRootAndTrash(folder.filePath("trash")))
        return false;
    settle(view);

    Stopwatch watch(run);
    const Result<QString> text = readLibraryText(path);
    if (!text) {
        std::fprintf(stderr, "%s\n", qPrintable(text.error()));
        return false;
    }
    watch.lap("read");
    const Result<QString> key = library.AddStringFile(path, *text, false, true, false);
    // Settling before the lap puts the layout and paint of the new nodes inside the "build" time.
    settle(view);
    watch.lap("build");
    if (!key) {
        std::fprintf(stderr, "%s\n", qPrintable(key.error()));
        return false;
    }
    const Result<QString> fileText = library.GetStringFile(*key);
    watch.lap("GetStringFile");
    // The file's body node is found by the file key with "_bdyFile" appended; its children are the
    // tunes.
    const LibraryNode *body = library.store().node(*key + "_bdyFile");
    // The text sizes are summed so the results are used; a total of zero makes the run fail.
    qsizetype characters = fileText ? fileText->size() : 0;
    for (const auto &tune : body->children)
        characters += library.GetStringTune(tune->key)->size();
    watch.lap("GetStringTune (all)");
    for (const auto &tune : body->children)
        library.store().setExpanded(tune.get(), true);
    settle(view);
    watch.lap("expand every tune");
    scrollTopToBottom(view);
    watch.lap("scroll top to bottom");

    // After expansion the scroll range must reach at least half the node count (for 2,000 nodes, a
    // maximum of 1,000); otherwise the scroll time would be that of a collapsed tree.
    if (view.verticalScrollBar()->maximum() < library.store().count() / 2) {
        std::fprintf(stderr, "the view does not show the expanded tunes\n");
        return false;
    }
    run.tunes = body->childCount();
    run.nodes = library.store().count();
    return characters > 0;
}

// Takes a copy so that sorting leaves the caller's order alone. An even count averages the middle
// pair: {3, 1, 2, 4} sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// On Linux ru_maxrss is in kilobytes, which is why main divides by 1024 to print megabytes.
long peakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: open_collection FILE [REPEAT]\n");
        return 2;
    }
    const QString path = arguments[1];
    // A REPEAT of zero, a negative one or a non-number (toInt gives 0) becomes one run.
    const int repeat = arguments.size() > 2 ? std::max(1, arguments[2].toInt()) : 1;
    gCreatorLine = QStringLiteral("%%abc-creator Fiddlecrest " FIDDLECREST_VERSION " [bench]");
    gLangue = QStringLiteral("English");
    Prompter::install(std::make_unique<SilentPrompter>());

    // Any failed run ends the program with 1 and prints no figures.
    std::vector<Run> runs(static_cast<size_t>(repeat));
    for (Run &run : runs) {
        if (!runOnce(path, run))
            return 1;
    }
    // The counts come from the first run only.
    std::printf("tunes: %d\nnodes: %d\n", runs.front().tunes, runs.front().nodes);
    const char *steps[] = {"read", "build", "GetStringFile", "GetStringTune (all)",
                           "expand every tune", "scroll top to bottom"};
    for (const char *step : steps) {
        std::vector<double> times;
        for (const Run &run : runs)
            times.push_back(run.milliseconds.at(step));
        std::printf("%s: %.1f ms\n", step, median(times));
    }
    std::printf("peak resident memory: %.1f MB\n", peakResidentKilobytes() / 1024.0);
    return 0;
}
