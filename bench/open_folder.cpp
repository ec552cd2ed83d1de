// Times opening a folder of many small ABC files in the real main window,
// through the open-folder window (from its Open button to the tree painted),
// and a start of the program that reopens as many files left open by the
// last run (from Main to the window holding them). The files are the tunes
// of the Nottingham collection, one a file.
//   open_folder [files in the folder] [files reopened]
// The defaults are 727 and 731 files.

#include "app/general.h"
#include "app/inifile.h"
#include "benchsupport.h"
#include "library/f_openDir.h"
#include "library/librarytreeview.h"
#include "mainwindow/f_main.h"
#include "startup/startupsequence.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kDefaultFolderFiles = 727;
constexpr int kDefaultReopenedFiles = 731;
constexpr int kChildTimeoutMs = 600000;
const QString kReopen = QStringLiteral("--reopen");

// The tunes of the Nottingham collection, each with its own lines.
QStringList nottinghamTunes()
{
    QStringList tunes;
    for (const QString &name : QDir(corpusPath(QStringLiteral("nmd-original"))).entryList({"*.abc"}, QDir::Files)) {
        QFile file(corpusPath(QStringLiteral("nmd-original/") + name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        static const QRegularExpression tuneStart(QStringLiteral("(?=^X:)"), QRegularExpression::MultilineOption);
        const QStringList parts = text.split(tuneStart, Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            if (part.startsWith(u"X:"))
                tunes.append(part);
        }
    }
    return tunes;
}

// count files of one tune each in folder; their paths, empty on failure.
QStringList writeOneTuneFiles(const QString &folder, int count)
{
    const QStringList tunes = nottinghamTunes();
    if (tunes.size() < count) {
        std::fprintf(stderr, "The collection holds %lld tunes, fewer than %d.\n", static_cast<long long>(tunes.size()),
                     count);
        return {};
    }
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("tune%1.abc").arg(i + 1, 4, 10, QChar(u'0')));
        if (!writeFile(path, tunes[i].toUtf8()))
            return {};
        paths.append(path);
    }
    return paths;
}

// Milliseconds from the Open button of the open-folder window to the tree
// painted with the files; -1 when not every file was opened.
double openFolderInWindow(const QString &folder, int count)
{
    f_main window;
    if (!showWindow(window))
        return -1;
    QElapsedTimer clock;
    QTimer::singleShot(0, &window, [&] {
        auto *dialog = qobject_cast<f_openDir *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->setChosenFolder(folder);
        clock.start();
        dialog->bt_open->click();
    });
    window.mnu_openDir_Click();
    window.tr_ABC->viewport()->repaint();
    const double ms = clock.isValid() ? clock.nsecsElapsed() / 1e6 : -1;
    return window.openFiles().size() == count ? ms : -1;
}

// A start that reopens the files, in this process: "reopened <ms>".
int reopenOnce(int argc, char *argv[], const QString &home, int count)
{
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/run")).toUtf8());
    QApplication application(argc, argv);
    Prompter::install(std::make_unique<SilentPrompter>());
    QElapsedTimer clock;
    clock.start();
    StartUpSequence startUp({});
    if (startUp.Main() || !startUp.mainWindow()) {
        std::fprintf(stderr, "The program did not reach its main window.\n");
        return 1;
    }
    startUp.mainWindow()->tr_ABC->viewport()->repaint();
    const qint64 ms = clock.elapsed();
    if (startUp.mainWindow()->openFiles().size() != count) {
        std::fprintf(stderr, "%lld of %d files were reopened.\n",
                     static_cast<long long>(startUp.mainWindow()->openFiles().size()), count);
        return 1;
    }
    std::printf("reopened %lld\n", static_cast<long long>(ms));
    return 0;
}

// A home whose settings list the files as left open by the last run.
void prepareReopeningHome(const QString &home, const QStringList &paths)
{
    QDir(home).mkpath(QStringLiteral("data/Fiddlecrest"));
    QDir(home).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    IniFile ini(home + QStringLiteral("/data/Fiddlecrest/fidcrest.ini"));
    ini.writeValue(QStringLiteral("General"), QStringLiteral("lang"), QStringLiteral("English"));
    ini.writeValue(QStringLiteral("General"), QStringLiteral("FichBak"), QStringLiteral("1"));
    ini.writeValue(QStringLiteral("General"), QStringLiteral("showTips"), QStringLiteral("0"));
    ini.writeValue(QStringLiteral("General"), QStringLiteral("checkNewVersion"), QStringLiteral("0"));
    ini.writeValue(QStringLiteral("OpenFiles"), QStringLiteral("nbFiles"), QString::number(paths.size()));
    for (int i = 0; i < paths.size(); ++i)
        ini.writeValue(QStringLiteral("OpenFiles"), QStringLiteral("OF%1").arg(i + 1), paths[i]);
}

// The start runs in a fresh process, as a real start does.
double timeReopening(const QString &program, const QString &home, int count)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")) && !environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {kReopen, home, QString::number(count)});
    if (!child.waitForFinished(kChildTimeoutMs) || child.exitCode() != 0)
        return -1;
    const QByteArray line = child.readAllStandardOutput().trimmed();
    return line.startsWith("reopened ") ? line.mid(9).toDouble() : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && QString::fromLocal8Bit(argv[1]) == kReopen)
        return reopenOnce(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toInt());
    const int folderFiles = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : kDefaultFolderFiles;
    const int reopenedFiles = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : kDefaultReopenedFiles;
    if (folderFiles < 1 || reopenedFiles < 1) {
        std::fprintf(stderr, "usage: open_folder [files in the folder] [files reopened]\n");
        return 2;
    }
    useOffscreenUnlessSet();
    NewUserHome home;
    QApplication application(argc, argv);
    if (!corpusFound())
        return 1;
    home.setUpUser();
    Prompter::install(std::make_unique<SilentPrompter>());

    const QString folder = home.filePath(QStringLiteral("folder"));
    if (writeOneTuneFiles(folder, folderFiles).isEmpty())
        return 1;
    const double folderMs = openFolderInWindow(folder, folderFiles);
    if (folderMs < 0) {
        std::fprintf(stderr, "Opening the folder failed.\n");
        return 1;
    }
    std::printf("opening a folder of %d one-tune files: %.0f ms (%.1f ms a file)\n", folderFiles, folderMs,
                folderMs / folderFiles);

    QTemporaryDir startHome;
    const QStringList reopened = writeOneTuneFiles(startHome.filePath(QStringLiteral("tunes")), reopenedFiles);
    if (reopened.isEmpty())
        return 1;
    prepareReopeningHome(startHome.path(), reopened);
    const double reopenMs = timeReopening(QString::fromLocal8Bit(argv[0]), startHome.path(), reopenedFiles);
    if (reopenMs < 0) {
        std::fprintf(stderr, "The start that reopens the files failed.\n");
        return 1;
    }
    std::printf("a start reopening %d one-tune files: %.0f ms (%.1f ms a file)\n", reopenedFiles, reopenMs,
                reopenMs / reopenedFiles);
    return 0;
}
