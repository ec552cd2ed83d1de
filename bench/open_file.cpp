// Times opening the 10,000-tune file (the Nottingham collection ten times
// over): reading and normalising alone, the open through the opener with its
// .BAK copy, and that open building the file's nodes in a fresh library.
// Prints the median of several runs.
#include "app/general.h"
#include "app/prompter.h"
#include "benchsupport.h"
#include "library/fileopener.h"
#include "library/normaliseopenedtext.h"
#include "platform/textfile.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 9;

// Takes every file and forgets it, so that each run opens the file afresh.
class DiscardingTarget : public OpenTarget
{
public:
    QList<OpenFile> openFiles() const override { return {}; }
    Result<QString> addFile(const PreparedFile &) override { return QStringLiteral("_file1"); }
    void addRecentFile(const QString &) override {}
};

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenUnlessSet();
    QGuiApplication application(argc, argv);
    if (!corpusFound())
        return 1;
    gLangue = QStringLiteral("English");
    Prompter::install(std::make_unique<SilentPrompter>());

    const QByteArray bytes = nottinghamTenTimes();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("nottingham10.abc"));
    if (!writeFile(path, bytes)) {
        std::fprintf(stderr, "Cannot build the benchmark file from %s\n",
                     qPrintable(corpusPath(QStringLiteral("nmd-original"))));
        return 1;
    }

    const double normaliseOnly = medianMs([&path] {
        const Result<DecodedText> text = readTextFile(path);
        if (text)
            normaliseOpenedText(*text);
    }, kRuns);
    DiscardingTarget target;
    FileOpener opener(target);
    const double wholeOpen = medianMs([&opener, &path] { opener.openFile(path, {}); }, kRuns);
    const QString trashPath = folder.filePath(QStringLiteral("trash"));
    std::vector<double> libraryTimes;
    for (int i = 0; i < kRuns; ++i)
        libraryTimes.push_back(openIntoFreshLibrary(path, trashPath));
    std::sort(libraryTimes.begin(), libraryTimes.end());
    if (libraryTimes.front() < 0) {
        std::fprintf(stderr, "The file could not be opened into a library.\n");
        return 1;
    }
    const double intoLibrary = libraryTimes[libraryTimes.size() / 2];

    std::printf("%lld bytes, median of %d runs\n", static_cast<long long>(bytes.size()), kRuns);
    std::printf("read + normalise: %.1f ms\n", normaliseOnly);
    std::printf("FileOpener::openFile (with .BAK copy): %.1f ms\n", wholeOpen);
    std::printf("FichierOuvrir into a library (nodes built): %.1f ms\n", intoLibrary);
    return 0;
}
