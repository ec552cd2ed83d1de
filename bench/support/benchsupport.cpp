/*
 * Gathers what the benchmark programs share: finding the ABC corpus, timing, a prompter that needs
 * no window, and a throwaway user home with a main window to drive. Timing goes through
 * medianRunTimes. Each run calls `before` outside the timers, then times `timed` on both the wall
 * clock and the thread's processor clock, and the medians of the two are returned. NewUserHome
 * points HOME and XDG_DATA_HOME at a temporary folder when it is built. Its setUpUser then sets
 * gDirUser, gIni and gLangue, and gIni borrows m_ini, so it stays valid only while the NewUserHome
 * lives. The window helpers report failures on stderr and return false instead of exiting.
 */
#include "benchsupport.h"

#include "app/general.h"
#include "app/inifile.h"
#include "library/fileopener.h"
#include "library/library.h"
#include "library/libraryopentarget.h"
#include "library/recentfiles.h"
#include "mainwindow/f_main.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

QString corpusPath(const QString &relativePath)
{
    const QString configured = qEnvironmentVariable("FIDDLECREST_CORPUS");
    // cleanPath drops a trailing separator, so the join below never doubles a slash:
    // "/data/corpus/" with "nmd-original" gives "/data/corpus/nmd-original".
    const QString corpus = QDir::cleanPath(configured.isEmpty() ? QStringLiteral(FIDDLECREST_CORPUS) : configured);
    return relativePath.isEmpty() ? corpus : corpus + u'/' + relativePath;
}

bool corpusFound()
{
    const QString corpus = corpusPath({});
    if (QFileInfo(corpus).isDir())
        return true;
    std::fprintf(stderr, "No ABC corpus at %s: this benchmark reads the shared collections; "
                         "set FIDDLECREST_CORPUS to their folder.\n", qPrintable(corpus));
    return false;
}

QByteArray nottinghamTenTimes()
{
    const QDir folder(corpusPath(QStringLiteral("nmd-original")));
    QByteArray collection;
    // Only *.abc files directly in the folder are read, and a file that cannot be opened is
    // skipped without a word; a missing folder gives an empty collection, which stays empty after
    // repeating.
    for (const QString &name : folder.entryList({QStringLiteral("*.abc")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            collection += file.readAll();
    }
    return collection.repeated(10);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // An empty array returns false before the file is opened, so no empty file is created, and a
    // short write also counts as failure.
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void useOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

double medianMs(const std::function<void()> &run, int runs)
{
    // The empty preparation step means only `run` is timed, and only the wall-clock median is
    // kept.
    return medianRunTimes([] {}, run, runs).wallMs;
}

double threadCpuMs()
{
    timespec now{};
    // Only the calling thread's processor time is counted, so work done on other threads is left
    // out; 2 s and 500,000,000 ns give 2500 ms.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

namespace {

// The values are taken by copy, so sorting leaves the caller's order alone; with an even count the
// upper middle is taken: [1,2,3,4] gives index 2, the value 3.
double middleOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

RunTimes medianRunTimes(const std::function<void()> &before, const std::function<void()> &timed, int runs)
{
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        before();
        QElapsedTimer timer;
        const double cpuStart = threadCpuMs();
        timer.start();
        timed();
        wall.push_back(timer.nsecsElapsed() / 1e6);
        cpu.push_back(threadCpuMs() - cpuStart);
    }
    // Wall and processor samples are sorted separately, so the two medians may come from different
    // runs.
    return {middleOf(wall), middleOf(cpu)};
}

double openIntoFreshLibrary(const QString &path, const QString &trashPath)
{
    // The library and recents are destroyed only after the time is read, so their teardown stays
    // out of the measurement.
    Library library;
    RecentFiles recents;
    // A failure to create the root and trash reports -1, the same as a failed open.
    if (!library.createRootAndTrash(trashPath))
        return -1;
    LibraryOpenTarget target(library, recents);
    FileOpener opener(target);
    QElapsedTimer timer;
    timer.start();
    // A non-empty key returned from FichierOuvrir is what counts as an open.
    const bool opened = !opener.FichierOuvrir(path, false, true, false).isEmpty();
    const double milliseconds = timer.nsecsElapsed() / 1e6;
    return opened ? milliseconds : -1;
}

Prompter::Answer SilentPrompter::message(const QString &, Buttons, Icon, const QString &)
{
    // Every message is answered Ok, whatever buttons it offers.
    return Answer::Ok;
}

std::optional<QString> SilentPrompter::input(const QString &, const QString &, const QString &)
{
    // Every request for input comes back with no answer.
    return std::nullopt;
}

bool showWindow(QWidget &window)
{
    window.show();
    if (QTest::qWaitForWindowExposed(&window))
        return true;
    std::fprintf(stderr, "The main window was never shown.\n");
    return false;
}

bool savePicture(QWidget &window, const QString &path, int settleMs)
{
    // qWait keeps processing events while it waits, so pending layouts and paints finish before
    // the grab.
    QTest::qWait(settleMs);
    if (window.grab().save(path))
        return true;
    std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
    return false;
}

NewUserHome::NewUserHome()
{
    // Setting these in the constructor works because m_home, a member, already exists, and the
    // QApplication made afterwards reads them.
    qputenv("HOME", path().toUtf8());
    qputenv("XDG_DATA_HOME", (path() + QStringLiteral("/.local/share")).toUtf8());
}

NewUserHome::~NewUserHome() = default;

void NewUserHome::setUpUser(const QString &language)
{
    gDirUser = path() + QStringLiteral("/Fiddlecrest");
    QDir().mkpath(gDirUser);
    m_ini = std::make_unique<IniFile>(gDirUser + QStringLiteral("/fidcrest.ini"));
    gIni = m_ini.get();
    gLangue = language;
}

QString NewUserHome::copyOf(const QString &file) const
{
    // Only the file name is kept, so /a/tunes.abc becomes <home>/tunes.abc; QFile::copy refuses to
    // overwrite, so a second source with the same name gives an empty result.
    const QString copy = filePath(QFileInfo(file).fileName());
    return QFile::copy(file, copy) ? copy : QString();
}

bool editInWindow(f_main &window, const QString &path, const QString &text)
{
    if (!writeFile(path, text.toUtf8())) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
        return false;
    }
    const QString fileKey = window.FichierOuvrir(path, false, true, false);
    if (fileKey.isEmpty()) {
        std::fprintf(stderr, "The window could not open %s\n", qPrintable(path));
        return false;
    }
    // The first tune is selected before editOrValidate, and isEditMode then confirms that editing
    // really began.
    window.SimulerNodeClick(window.firstTuneKey(fileKey));
    window.editOrValidate();
    if (window.isEditMode())
        return true;
    std::fprintf(stderr, "The window did not start editing the tune.\n");
    return false;
}
