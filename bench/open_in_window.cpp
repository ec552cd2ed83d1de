// Times opening an ABC file in the real main window, through the File menu's
// open command after its dialog (the alias question answered by a silent
// prompter), from the command to the tree painted with the first tune shown;
// and the same file opened by the library alone, as bench/open_file does.
// Prints both medians and their ratio:
//   open_in_window [file.abc]
// Without a file it opens the 10,000-tune file (the Nottingham collection
// ten times over).

#include "app/general.h"
#include "app/inifile.h"
#include "benchsupport.h"
#include "library/librarytreeview.h"
#include "library/openfilecommand.h"
#include "mainwindow/f_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QTest>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kPaintTimeoutMs = 60000;
constexpr int kLargestHeapChunk = 32 * 1024 * 1024;

// Notes when a widget first paints after being armed.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *widget, const QElapsedTimer &clock) : m_clock(clock) { widget->installEventFilter(this); }

    std::optional<double> paintedAtMs() const { return m_paintedAt; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_clock.isValid() && !m_paintedAt)
            m_paintedAt = m_clock.nsecsElapsed() / 1e6;
        return false;
    }

private:
    const QElapsedTimer &m_clock;
    std::optional<double> m_paintedAt;
};

// Freed memory stays with the process and big texts come from the heap, so
// that no run pays the system for pages the run before it gave back: on a
// virtual machine those page faults outweigh the open itself.
void keepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, kLargestHeapChunk);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One open in a fresh window: milliseconds from the command to the tree's
// first paint with the first tune shown, or nothing when it failed.
std::optional<double> openInWindow(const QString &path)
{
    f_main window;
    if (!showWindow(window))
        return std::nullopt;
    QElapsedTimer clock;
    const PaintWatch watch(window.tr_ABC->viewport(), clock);
    clock.start();
    window.openChosenFile(ChosenFile{path, false});
    const bool painted = QTest::qWaitFor([&watch] { return watch.paintedAtMs().has_value(); }, kPaintTimeoutMs);
    if (!painted || gKTuneCur.isEmpty())
        return std::nullopt;
    return watch.paintedAtMs();
}

QString fileToOpen(const NewUserHome &home, const QStringList &arguments)
{
    if (arguments.size() > 1)
        return home.copyOf(arguments.at(1));
    const QString path = home.filePath(QStringLiteral("nottingham10.abc"));
    return writeFile(path, nottinghamTenTimes()) ? path : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    keepFreedMemory();
    NewUserHome home;
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    home.setUpUser();
    Prompter::install(std::make_unique<SilentPrompter>());
    gIni->writeValue(QStringLiteral("General"), QStringLiteral("selFirstTune"), QStringLiteral("1"));

    const QString path = fileToOpen(home, application.arguments());
    if (path.isEmpty()) {
        std::fprintf(stderr, "No file to open (the default needs %s/nmd-original)\n", FIDDLECREST_CORPUS);
        return 1;
    }
    // Taken in turns, so that both see the process in the same state.
    const QString trashPath = home.filePath(QStringLiteral("trash"));
    std::vector<double> windowTimes;
    std::vector<double> libraryTimes;
    for (int run = 0; run < kRuns; ++run) {
        const double library = openIntoFreshLibrary(path, trashPath);
        const std::optional<double> window = openInWindow(path);
        if (library < 0 || !window) {
            std::fprintf(stderr, "%s could not be opened\n", qPrintable(path));
            return 1;
        }
        libraryTimes.push_back(library);
        windowTimes.push_back(*window);
    }

    const double inWindow = median(windowTimes);
    const double inLibrary = median(libraryTimes);
    std::printf("%s, %lld bytes, median of %d runs\n", qPrintable(QFileInfo(path).fileName()),
                static_cast<long long>(QFileInfo(path).size()), kRuns);
    std::printf("open in the window, to the tree painted with the first tune shown: %.1f ms\n", inWindow);
    std::printf("open into a library alone (bench/open_file's figure): %.1f ms\n", inLibrary);
    std::printf("ratio: %.2f\n", inWindow / inLibrary);
    return 0;
}
