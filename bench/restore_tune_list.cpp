// Times the start-up's restore of the tune list ([TempList] contents) over
// many open files: by default a 2,000-entry list over 1,800 files of two
// tunes each, as a musician who keeps a large library open finds it. Prints
// the median of several runs, as wall time and as the main thread's
// processor time:
//   restore_tune_list [files [entries [runs]]]

#include "benchsupport.h"

#include "app/general.h"
#include "app/inifile.h"
#include "library/library.h"
#include "search/restoretunelist.h"
#include "search/savedtunelist.h"

#include <QApplication>
#include <QDir>
#include <QTreeWidget>

#include <cstdio>
#include <memory>

namespace {

constexpr int kTunesPerFile = 2;

QString fileText(int file)
{
    QString text;
    for (int tune = 1; tune <= kTunesPerFile; ++tune)
        text += QStringLiteral("X:%1\r\nT:Tune %2 of file %3\r\nK:D\r\nABcd|\r\n\r\n").arg(tune).arg(tune).arg(file);
    return text;
}

// Writes each file to disk, where the restore looks its path up, and opens
// it; the keys of their tunes, file by file.
QStringList openFiles(Library &library, const QString &folder, int count)
{
    QStringList tunes;
    for (int file = 1; file <= count; ++file) {
        const QString path = folder + QStringLiteral("/file%1.abc").arg(file);
        const QString text = fileText(file);
        if (!writeFile(path, text.toUtf8()))
            return {};
        const Result<QString> key = library.AddStringFile(path, text, false, true, false);
        if (!key)
            return {};
        for (int tune = 1; tune <= kTunesPerFile; ++tune)
            tunes.append(*key + QStringLiteral("_tune%1").arg(tune));
    }
    return tunes;
}

// Entries spread over every file, as a list gathered from the whole library.
QStringList listedTunes(const QStringList &tunes, int files, int entries)
{
    QStringList listed;
    for (int i = 0; i < entries && i < tunes.size(); ++i)
        listed.append(tunes[(i % files) * kTunesPerFile + (i / files) % kTunesPerFile]);
    return listed;
}

} // namespace

int main(int argc, char *argv[])
{
    NewUserHome home;
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    home.setUpUser();
    Prompter::install(std::make_unique<SilentPrompter>());
    const QStringList arguments = application.arguments();
    const int files = arguments.value(1, QStringLiteral("1800")).toInt();
    const int entries = arguments.value(2, QStringLiteral("2000")).toInt();
    const int runs = arguments.value(3, QStringLiteral("5")).toInt();
    if (files < 1 || entries < 1 || runs < 1) {
        std::fprintf(stderr, "usage: restore_tune_list [files [entries [runs]]], each at least 1\n");
        return 1;
    }

    Library library;
    const QString folder = home.filePath(QStringLiteral("tunes"));
    QDir().mkpath(folder);
    if (!library.createRootAndTrash(home.filePath(QStringLiteral("trash")))) {
        std::fprintf(stderr, "The library could not be made.\n");
        return 1;
    }
    const QStringList tunes = openFiles(library, folder, files);
    if (tunes.isEmpty()) {
        std::fprintf(stderr, "The files could not be written and opened in %s.\n", qPrintable(folder));
        return 1;
    }
    const QStringList listed = listedTunes(tunes, files, entries);
    gIni->writeValue(QStringLiteral("TempList"), QStringLiteral("contents"),
                     encodeSavedTunes(savedTunesOf(library, listed)));

    std::unique_ptr<QTreeWidget> lst_set;
    const RunTimes times = medianRunTimes([&] { lst_set = std::make_unique<QTreeWidget>(); },
                                          [&] { RestoreTuneList(library, *lst_set); }, runs);
    std::printf("restoring a %lld-entry tune list over %d open files (%d restored), median of %d runs:\n",
                static_cast<long long>(listed.size()), files, lst_set->topLevelItemCount(), runs);
    std::printf("  wall time:      %.1f ms\n", times.wallMs);
    std::printf("  processor time: %.1f ms\n", times.cpuMs);
    return lst_set->topLevelItemCount() == listed.size() ? 0 : 1;
}
