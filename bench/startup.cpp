// Times the start of the program for a new user (language and backup
// question answered, no files) up to the main window shown: each run is a
// fresh process in a fresh home. Prints the median of several runs.
//   startup [runs]                            the timing
//   startup --reopen <files> [runs]           the same with that many files of
//                                             the last run to reopen: the time
//                                             until the window's inside is first
//                                             painted and until all are open
//   startup --screenshot <language> <png> [tab]  one start, a picture of the window
//                                                showing the tab (files, search, ref)
// Under Xvfb the picture is what a user would see:
//   xvfb-run -a -s "-screen 0 1600x1000x24" startup --screenshot Francais fr.png
#include "app/inifile.h"
#include "benchsupport.h"
#include "mainwindow/f_main.h"
#include "startup/startupsequence.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kDefaultRuns = 9;
constexpr int kDefaultReopenRuns = 3;
const QString kOnce = QStringLiteral("--once");
const QString kReopen = QStringLiteral("--reopen");
const QString kScreenshot = QStringLiteral("--screenshot");

// A home whose settings hold the answers of the two start questions and
// keep the modal tip window away.
void prepareHome(const QString &home, const QString &language)
{
    QDir(home).mkpath(QStringLiteral("data/Fiddlecrest"));
    QDir(home).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    IniFile ini(home + QStringLiteral("/data/Fiddlecrest/fidcrest.ini"));
    ini.writeValue(QStringLiteral("General"), QStringLiteral("lang"), language);
    ini.writeValue(QStringLiteral("General"), QStringLiteral("FichBak"), QStringLiteral("1"));
    ini.writeValue(QStringLiteral("General"), QStringLiteral("showTips"), QStringLiteral("0"));
}

// Files of one tune each, listed as open at the end of the last run.
bool prepareFilesToReopen(const QString &home, int count)
{
    const QString folder = home + QStringLiteral("/tunes");
    IniFile ini(home + QStringLiteral("/data/Fiddlecrest/fidcrest.ini"));
    for (int i = 1; i <= count; ++i) {
        const QString path = folder + QStringLiteral("/reel%1.abc").arg(i);
        const QByteArray tune = QStringLiteral("X:1\r\nT:Reel %1\r\nM:4/4\r\nL:1/8\r\nK:D\r\n"
                                               "|:dAFA dAFA|BGEG BGEG|dAFA dAFA|BGEF D4:|\r\n")
                                    .arg(i)
                                    .toUtf8();
        if (!QDir().mkpath(folder) || !writeFile(path, tune))
            return false;
        ini.writeValue(QStringLiteral("OpenFiles"), QStringLiteral("OF%1").arg(i), path);
    }
    ini.writeValue(QStringLiteral("OpenFiles"), QStringLiteral("nbFiles"), QString::number(count));
    return true;
}

void useHome(const QString &home)
{
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/run")).toUtf8());
}

void showTab(f_main &window, const QString &key)
{
    for (int i = 0; i < window.ongl_G->count(); ++i) {
        if (window.ongl_G->tabBar()->tabData(i).toString() == key)
            window.ongl_G->setCurrentIndex(i);
    }
}

// Notes when the main window's inside is first painted.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(const QElapsedTimer &clock) : m_clock(clock) {}

    qint64 at = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (at < 0 && event->type() == QEvent::Paint && watched->objectName() == u"f_main_client")
            at = m_clock.elapsed();
        return false;
    }

private:
    const QElapsedTimer &m_clock;
};

// One start in the current process; prints "opened <ms> <ms> shown <ms>
// painted <ms>", each since main(): Main() done (the files of the last run
// open) and the main thread's processor time until then, the window on
// screen, its inside first painted.
int startOnce(int argc, char *argv[], const QString &picture, const QString &tab = {})
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication application(argc, argv);
    FirstPaint firstPaint(sinceMain);
    application.installEventFilter(&firstPaint);
    StartUpSequence startUp({});
    if (startUp.Main() || !startUp.mainWindow()) {
        std::fprintf(stderr, "The program did not reach its main window.\n");
        return 1;
    }
    const qint64 opened = sinceMain.elapsed();
    const double openedCpu = threadCpuMs();
    if (!QTest::qWaitForWindowExposed(startUp.mainWindow())) {
        std::fprintf(stderr, "The main window was never shown.\n");
        return 1;
    }
    const qint64 shown = sinceMain.elapsed();
    if (!QTest::qWaitFor([&] { return firstPaint.at >= 0; }, 30000)) {
        std::fprintf(stderr, "The main window was never painted.\n");
        return 1;
    }
    std::printf("opened %lld %.0f shown %lld painted %lld\n", static_cast<long long>(opened), openedCpu,
                static_cast<long long>(shown), static_cast<long long>(firstPaint.at));
    std::fflush(stdout);
    if (picture.isEmpty())
        return 0;
    showTab(*startUp.mainWindow(), tab);
    QTest::qWait(500);   // let the layout and the first paint settle
    if (!startUp.mainWindow()->grab().save(picture)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(picture));
        return 1;
    }
    return 0;
}

struct Run
{
    qint64 untilShown = 0;   // from starting the process
    qint64 insideProgram = 0;   // from the program's main() to the window shown
    qint64 untilOpened = 0;   // from main() to Main() done, the files reopened
    qint64 processorUntilOpened = 0;   // the main thread's, to Main() done
    qint64 untilPainted = 0;   // from main() to the window's inside first painted
};

bool timeOneStart(const QString &program, int filesToReopen, Run &run)
{
    QTemporaryDir home;
    prepareHome(home.path(), QStringLiteral("English"));
    if (!prepareFilesToReopen(home.path(), filesToReopen)) {
        std::fprintf(stderr, "Cannot write the files to reopen.\n");
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")) && !environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("STARTUP_BENCH_HOME"), home.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    child.start(program, {kOnce});
    if (!child.waitForReadyRead(300000))
        return false;
    const QList<QByteArray> words = child.readLine().trimmed().split(' ');
    run.untilShown = timer.elapsed();
    if (words.size() != 7 || words.at(0) != "opened" || words.at(3) != "shown" || words.at(5) != "painted")
        return false;
    run.untilOpened = words.at(1).toLongLong();
    run.processorUntilOpened = words.at(2).toLongLong();
    run.insideProgram = words.at(4).toLongLong();
    run.untilPainted = words.at(6).toLongLong();
    return child.waitForFinished(30000) && child.exitCode() == 0;
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int timeStarts(const QString &program, int filesToReopen, int runs)
{
    std::vector<qint64> untilShown;
    std::vector<qint64> insideProgram;
    std::vector<qint64> untilOpened;
    std::vector<qint64> processorUntilOpened;
    std::vector<qint64> untilPainted;
    for (int i = 0; i < runs; ++i) {
        Run run;
        if (!timeOneStart(program, filesToReopen, run)) {
            std::fprintf(stderr, "Run %d failed.\n", i + 1);
            return 1;
        }
        untilShown.push_back(run.untilShown);
        insideProgram.push_back(run.insideProgram);
        untilOpened.push_back(run.untilOpened);
        processorUntilOpened.push_back(run.processorUntilOpened);
        untilPainted.push_back(run.untilPainted);
    }
    if (filesToReopen == 0) {
        std::printf("start-up to the shown main window, new user, no files, median of %d runs:\n", runs);
        std::printf("  from process start: %lld ms\n", static_cast<long long>(median(untilShown)));
        std::printf("  from main():        %lld ms\n", static_cast<long long>(median(insideProgram)));
        return 0;
    }
    std::printf("start-up reopening %d files of the last run, median of %d runs, from main():\n", filesToReopen,
                runs);
    std::printf("  the window's inside first painted: %lld ms\n", static_cast<long long>(median(untilPainted)));
    std::printf("  every file open:                   %lld ms (main thread's processor %lld ms)\n",
                static_cast<long long>(median(untilOpened)), static_cast<long long>(median(processorUntilOpened)));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list.append(QString::fromLocal8Bit(argv[i]));
        return list;
    }();
    if (arguments.value(0) == kOnce) {
        useHome(qEnvironmentVariable("STARTUP_BENCH_HOME"));
        return startOnce(argc, argv, {});
    }
    if (arguments.value(0) == kScreenshot && (arguments.size() == 3 || arguments.size() == 4)) {
        QTemporaryDir home;
        prepareHome(home.path(), arguments.at(1));
        useHome(home.path());
        return startOnce(argc, argv, QDir::current().absoluteFilePath(arguments.at(2)), arguments.value(3));
    }
    const bool reopens = arguments.value(0) == kReopen;
    const int filesToReopen = reopens ? arguments.value(1).toInt() : 0;
    const QStringList counts = reopens ? arguments.mid(2) : arguments;
    const int runs = counts.isEmpty() ? (reopens ? kDefaultReopenRuns : kDefaultRuns) : counts.at(0).toInt();
    if (runs < 1 || (reopens && filesToReopen < 1)) {
        std::fprintf(stderr, "usage: startup [runs] | startup --reopen <files> [runs]"
                             " | startup --screenshot <language> <picture.png> [tab]\n");
        return 2;
    }
    return timeStarts(QString::fromLocal8Bit(argv[0]), filesToReopen, runs);
}
