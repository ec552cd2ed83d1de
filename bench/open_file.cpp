// Times opening the 10,000-tune file (the Nottingham collection ten times
// over): reading and normalising alone, and the whole open through the
// opener with its .BAK copy. Prints the median of several runs.
#include "library/fileopener.h"
#include "library/normaliseopenedtext.h"
#include "platform/textfile.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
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

QByteArray nottinghamTenTimes()
{
    const QDir folder(QStringLiteral(FIDDLECREST_CORPUS "/nmd-original"));
    QByteArray collection;
    for (const QString &name : folder.entryList({QStringLiteral("*.abc")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            collection += file.readAll();
    }
    return collection.repeated(10);
}

double medianMilliseconds(const std::function<void()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const QByteArray bytes = nottinghamTenTimes();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("nottingham10.abc"));
    QFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "Cannot build the benchmark file from %s/nmd-original\n", FIDDLECREST_CORPUS);
        return 1;
    }
    file.close();

    const double normaliseOnly = medianMilliseconds([&path] {
        const Result<DecodedText> text = readTextFile(path);
        if (text)
            normaliseOpenedText(text->text);
    });
    DiscardingTarget target;
    FileOpener opener(target);
    const double wholeOpen = medianMilliseconds([&opener, &path] { opener.openFile(path, {}); });

    std::printf("%lld bytes, median of %d runs\n", static_cast<long long>(bytes.size()), kRuns);
    std::printf("read + normalise: %.1f ms\n", normaliseOnly);
    std::printf("FileOpener::openFile (with .BAK copy): %.1f ms\n", wholeOpen);
    return 0;
}
