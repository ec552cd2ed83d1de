// Times showing a long tune in the main window while a search filter marks
// what it found on every music line: SimulerNodeClick of a tune of 3,000
// music lines, with the filter on and, for comparison, off. Prints the
// median of several selections, as wall and as processor time, and the
// number of marks:
//   highlight_tune [music-lines]

#include "benchsupport.h"
#include "editor/abceditor.h"
#include "mainwindow/f_main.h"
#include "search/searchpanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kDefaultLines = 3000;
constexpr int kRuns = 9;

// A short tune, then the long one whose every music line holds the melody
// searched for.
QByteArray twoTunes(int musicLines)
{
    QByteArray text = "%abc\r\n\r\nX:1\r\nT:Short\r\nK:D\r\nDEF|\r\n\r\nX:2\r\nT:Long reel\r\nM:4/4\r\nL:1/8\r\nK:G\r\n";
    for (int line = 0; line < musicLines; ++line)
        text += "|:GABc dedB|dBAG FGAB|cBAG FGAB|gfed BAGF:|\r\n";
    return text;
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Timing
{
    double wallMs = 0;
    double cpuMs = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Lines the editor shows with a background over their colours.
int linesWithMarks(const AbcEditor &editor)
{
    int lines = 0;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
        lines += std::any_of(formats.cbegin(), formats.cend(), [](const QTextLayout::FormatRange &range) {
            return range.format.background().style() != Qt::NoBrush;
        });
    }
    return lines;
}

} // namespace

int main(int argc, char *argv[])
{
    NewUserHome home;
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    home.setUpUser();
    Prompter::install(std::make_unique<SilentPrompter>());

    const int musicLines = application.arguments().value(1).toInt() > 0 ? application.arguments().value(1).toInt()
                                                                          : kDefaultLines;
    const QString path = home.filePath(QStringLiteral("long.abc"));
    if (!writeFile(path, twoTunes(musicLines)))
        return 1;
    f_main window;
    if (!showWindow(window))
        return 1;
    const QString fileKey = window.FichierOuvrir(path, false, true, false);
    if (fileKey.isEmpty())
        return 1;
    const QString shortTune = fileKey + QStringLiteral("_tune1");
    const QString longTune = fileKey + QStringLiteral("_tune2");
    // The short tune comes between, so that each timed click shows the long
    // one anew.
    const auto showLongTune = [&] {
        std::vector<double> wall, cpu;
        for (int run = 0; run < kRuns; ++run) {
            window.SimulerNodeClick(shortTune);
            QElapsedTimer timer;
            const double cpuStart = threadCpuMs();
            timer.start();
            window.SimulerNodeClick(longTune);
            wall.push_back(timer.nsecsElapsed() / 1e6);
            cpu.push_back(threadCpuMs() - cpuStart);
        }
        return Timing{median(wall), median(cpu)};
    };

    SearchPanel &panel = window.searchPanel();
    window.txt_mus->setText(QStringLiteral("GABc"));
    panel.bt_Search_Click();
    const Timing filtered = showLongTune();
    const int markedLines = linesWithMarks(*window.txt_ABC);
    panel.bt_SupprFltr_Click();
    const Timing plain = showLongTune();

    std::printf("tune of %d music lines shown, median of %d runs, as wall time and as the main thread's\n"
                "processor time (which the load of a shared machine stretches less):\n", musicLines, kRuns);
    std::printf("with the filter on:  %8.2f ms wall, %8.2f ms cpu  (%d lines marked)\n", filtered.wallMs,
                filtered.cpuMs, markedLines);
    std::printf("without a filter:    %8.2f ms wall, %8.2f ms cpu\n", plain.wallMs, plain.cpuMs);
    return 0;
}
