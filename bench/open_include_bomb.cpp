// Times opening small files whose include lines name a big file of
// one-letter lines: 3.8 MB named once and three times (past the cap on
// included lines, shown as one line saying why), and a file just under the
// cap named once (every line becomes a node). Also times refusing a FIFO and
// /dev/zero. Prints the median of several runs.
#include "app/general.h"
#include "app/prompter.h"
#include "benchsupport.h"
#include "library/fileopener.h"
#include "library/includeexpansion.h"
#include "library/library.h"
#include "library/libraryopentarget.h"
#include "library/recentfiles.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr int kRuns = 5;

// The median of kRuns opens into a library of its own; negative when
// nothing was opened.
double medianOpenMs(const QString &path, const QString &trashPath)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run)
        times.push_back(openIntoFreshLibrary(path, trashPath));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double refusalMs(const QString &path)
{
    Library library;
    RecentFiles recents;
    LibraryOpenTarget target(library, recents);
    FileOpener opener(target);
    return medianMs([&opener, &path] { opener.FichierOuvrir(path, false, true, false); }, kRuns);
}

QByteArray includingFile(int includeLines)
{
    return QByteArray("%%abc-include big.abh\n").repeated(includeLines) + "X:1\nK:C\nabc\n";
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenUnlessSet();
    QGuiApplication application(argc, argv);
    gLangue = QStringLiteral("English");
    Prompter::install(std::make_unique<SilentPrompter>());

    QTemporaryDir folder;
    const QString trashPath = folder.filePath(QStringLiteral("trash"));
    const QString once = folder.filePath(QStringLiteral("once.abc"));
    const QString thrice = folder.filePath(QStringLiteral("thrice.abc"));
    const QString big = folder.filePath(QStringLiteral("big.abh"));
    const QString pipe = folder.filePath(QStringLiteral("pipe.abc"));
    if (!writeFile(once, includingFile(1)) || !writeFile(thrice, includingFile(3))
        || mkfifo(QFile::encodeName(pipe).constData(), 0600) != 0) {
        std::fprintf(stderr, "Cannot write the benchmark files in %s\n", qPrintable(folder.path()));
        return 1;
    }

    const auto report = [&](const char *what, const QByteArray &included) {
        if (!writeFile(big, included))
            return false;
        std::printf("%s (%lld bytes included)\n", what, static_cast<long long>(included.size()));
        std::printf("  one include line: %.1f ms\n", medianOpenMs(once, trashPath));
        std::printf("  three include lines: %.1f ms\n", medianOpenMs(thrice, trashPath));
        return true;
    };
    std::printf("median of %d runs\n", kRuns);
    if (!report("1,900,000 one-letter lines, past the cap", QByteArray("a\n").repeated(1900000))
        || !report("lines just under the cap",
                   QByteArray("a\n").repeated(IncludeExpansion::kMaxIncludedLines - 1))) {
        std::fprintf(stderr, "Cannot write the included file\n");
        return 1;
    }
    std::printf("FIFO refused: %.3f ms\n", refusalMs(pipe));
    std::printf("/dev/zero refused: %.3f ms\n", refusalMs(QStringLiteral("/dev/zero")));
    return 0;
}
