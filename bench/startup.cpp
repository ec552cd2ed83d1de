// Times the start of the program for a new user (language and backup
// question answered, no files) up to the main window shown: each run is a
// fresh process in a fresh home. Prints the median of several runs.
//   startup [runs]                            the timing
//   startup --screenshot <language> <png> [tab]  one start, a picture of the window
//                                                showing the tab (files, search, ref)
// Under Xvfb the picture is what a user would see:
//   xvfb-run -a -s "-screen 0 1600x1000x24" startup --screenshot Francais fr.png
#include "app/inifile.h"
#include "mainwindow/f_main.h"
#include "startup/startupsequence.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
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
const QString kOnce = QStringLiteral("--once");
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

// One start in the current process; prints "shown <ms since main>".
int startOnce(int argc, char *argv[], const QString &picture, const QString &tab = {})
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication application(argc, argv);
    StartUpSequence startUp({});
    if (startUp.Main() || !startUp.mainWindow()) {
        std::fprintf(stderr, "The program did not reach its main window.\n");
        return 1;
    }
    if (!QTest::qWaitForWindowExposed(startUp.mainWindow())) {
        std::fprintf(stderr, "The main window was never shown.\n");
        return 1;
    }
    std::printf("shown %lld\n", static_cast<long long>(sinceMain.elapsed()));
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
    qint64 insideProgram = 0;   // from the program's main()
};

bool timeOneStart(const QString &program, Run &run)
{
    QTemporaryDir home;
    prepareHome(home.path(), QStringLiteral("English"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")) && !environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("STARTUP_BENCH_HOME"), home.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    child.start(program, {kOnce});
    if (!child.waitForReadyRead(30000))
        return false;
    const QByteArray line = child.readLine().trimmed();
    run.untilShown = timer.elapsed();
    if (!line.startsWith("shown "))
        return false;
    run.insideProgram = line.mid(6).toLongLong();
    return child.waitForFinished(30000) && child.exitCode() == 0;
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int timeStarts(const QString &program, int runs)
{
    std::vector<qint64> untilShown;
    std::vector<qint64> insideProgram;
    for (int i = 0; i < runs; ++i) {
        Run run;
        if (!timeOneStart(program, run)) {
            std::fprintf(stderr, "Run %d failed.\n", i + 1);
            return 1;
        }
        untilShown.push_back(run.untilShown);
        insideProgram.push_back(run.insideProgram);
    }
    std::printf("start-up to the shown main window, new user, no files, median of %d runs:\n", runs);
    std::printf("  from process start: %lld ms\n", static_cast<long long>(median(untilShown)));
    std::printf("  from main():        %lld ms\n", static_cast<long long>(median(insideProgram)));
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
    const int runs = arguments.isEmpty() ? kDefaultRuns : arguments.at(0).toInt();
    if (runs < 1) {
        std::fprintf(stderr, "usage: startup [runs] | startup --screenshot <language> <picture.png> [tab]\n");
        return 2;
    }
    return timeStarts(QString::fromLocal8Bit(argv[0]), runs);
}
