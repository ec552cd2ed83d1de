// Times quitting the real main window with many ABC files open, none of
// them modified: from the close to the shut-down done, the settings that the
// next start reads written. Prints the median wall and processor time of
// several quits:
//   quit_many_files [files]
// 728 files unless a number is given.

#include "app/general.h"
#include "app/inifile.h"
#include "benchsupport.h"
#include "mainwindow/f_main.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

constexpr int kDefaultFiles = 728;
constexpr int kRuns = 5;

QByteArray tuneFile(int number)
{
    return QStringLiteral("X:1\r\nT:Reel %1\r\nM:4/4\r\nL:1/8\r\nK:D\r\n"
                          "|:dAFA dAFA|BGEG BGEG|dAFA dAFA|BGEF D4:|\r\n")
        .arg(number)
        .toUtf8();
}

// Opens `count` files of one tune each from a folder of the home; false,
// said on stderr, when one does not open.
bool openFiles(f_main &window, const NewUserHome &home, int count)
{
    const QString folder = home.filePath(QStringLiteral("tunes"));
    QDir().mkpath(folder);
    for (int i = 1; i <= count; ++i) {
        const QString path = folder + QStringLiteral("/reel%1.abc").arg(i);
        if (!writeFile(path, tuneFile(i))) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            return false;
        }
        if (window.FichierOuvrir(path, false, true, false).isEmpty()) {
            std::fprintf(stderr, "The window could not open %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    NewUserHome home;
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    home.setUpUser();
    Prompter::install(std::make_unique<SilentPrompter>());
    const int count = application.arguments().value(1, QString::number(kDefaultFiles)).toInt();

    f_main window;
    if (count < 1 || !openFiles(window, home, count))
        return 1;
    // Every quit ends the shut-down and leaves the files open, so the next
    // one rewrites the list the one before wrote, as each quit of a user does.
    bool quit = true;
    const RunTimes times = medianRunTimes([] {}, [&] { quit = quit && window.close(); }, kRuns);
    if (!quit || gIni->getValue(QStringLiteral("OpenFiles"), QStringLiteral("nbFiles")) != QString::number(count)) {
        std::fprintf(stderr, "The shut-down did not end with the %d files to reopen written.\n", count);
        return 1;
    }
    std::printf("quit with %d open files, median of %d quits: %.0f ms (processor %.0f ms)\n", count, kRuns,
                times.wallMs, times.cpuMs);
    return 0;
}
