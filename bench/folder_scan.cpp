// Times the folder scan: the walk, the reading and the line search alone,
// then the scan window from the click of its Scan button until the results
// are listed and the window is idle again. Without a folder it scans a
// temporary folder holding the 10,000-tune file (the Nottingham collection
// ten times over); the text looked for is "T:" unless given:
//   folder_scan [DIR [PATTERN]]

#include "benchsupport.h"
#include "search/f_scanrep.h"
#include "search/folderscan.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

constexpr int kRuns = 7;

struct Found
{
    int files = 0;
    qsizetype lines = 0;
};

Found scanAlone(const ScanRequest &request, const LineMatcher &matcher)
{
    Found found;
    const std::atomic_bool running = false;
    scanFolder(request, matcher, running, [&found](const ScannedFile &file) {
        ++found.files;
        found.lines += file.lines.size();
    });
    return found;
}

void scanInWindow(f_scanrep &window)
{
    window.bt_scan_Click();
    while (!window.bt_scan->isEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

int main(int argc, char *argv[])
{
    NewUserHome home;
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    home.setUpUser();
    Prompter::install(std::make_unique<SilentPrompter>());

    QTemporaryDir made;
    QString folder = application.arguments().value(1);
    if (folder.isEmpty()) {
        folder = made.path();
        if (!writeFile(made.filePath(QStringLiteral("nottingham10.abc")), nottinghamTenTimes())) {
            std::fprintf(stderr, "Cannot build the benchmark file from %s/nmd-original\n", FIDDLECREST_CORPUS);
            return 1;
        }
    }
    const QString text = application.arguments().value(2, QStringLiteral("T:"));
    const ScanRequest request{folder, QStringLiteral("*.abc"), true, text, false, true};
    const Result<LineMatcher> matcher = LineMatcher::make(request);
    if (!matcher) {
        std::fprintf(stderr, "%s\n", qPrintable(matcher.error()));
        return 1;
    }

    Found found;
    const double alone = medianMs([&] { found = scanAlone(request, *matcher); }, kRuns);
    std::printf("%s, \"%s\": %d files, %lld lines found; median of %d runs:\n", qPrintable(folder), qPrintable(text),
                found.files, static_cast<long long>(found.lines), kRuns);
    std::printf("walk, read and search          %8.1f ms\n", alone);

    f_scanrep window({[](const QString &, bool) {}, {}});
    window.lst_rep_Change(folder);
    window.txt_motif->setText(text);
    const double listed = medianMs([&] { scanInWindow(window); }, kRuns);
    std::printf("scan window, click to listed   %8.1f ms  (%d files listed)\n", listed,
                window.tr_result->topLevelItemCount());
    return 0;
}
