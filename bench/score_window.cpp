// Opens a tune file in the main window of a new user, selects its first tune
// and waits for the score pane to show page 1; prints how long that took and
// optionally saves a picture of the window:
//   score_window FILE.abc [picture.png]

#include "app/general.h"
#include "app/inifile.h"
#include "library/library.h"
#include "mainwindow/f_main.h"
#include "score/scorecontroller.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kRenderLimitMs = 20000;

int fail(const char *text)
{
    std::fprintf(stderr, "%s\n", text);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2)
        return fail("usage: score_window FILE.abc [picture.png]");

    const QString dirUser = home.path() + QStringLiteral("/Fiddlecrest");
    QDir().mkpath(dirUser);
    gDirUser = dirUser;
    IniFile ini(dirUser + QStringLiteral("/fidcrest.ini"));
    gIni = &ini;
    gLangue = QStringLiteral("English");

    f_main window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return fail("The main window was never shown.");
    // A copy, so that the backup made on opening lands in the temporary home.
    const QString copy = home.path() + QLatin1Char('/') + QFileInfo(arguments.at(1)).fileName();
    if (!QFile::copy(arguments.at(1), copy))
        return fail("The file could not be copied.");
    const QString fileKey = window.FichierOuvrir(copy, false, true, false);
    if (fileKey.isEmpty())
        return fail("The file could not be opened.");

    QSignalSpy shown(&window.score().renderer(), &ScoreRenderer::pageRendered);
    QElapsedTimer timer;
    timer.start();
    window.SimulerNodeClick(window.firstTuneKey(fileKey));
    if (!shown.wait(kRenderLimitMs))
        return fail("No page was shown.");
    std::printf("page %s of the first tune shown %lld ms after its selection\n",
                qPrintable(window.txt_page->text()), static_cast<long long>(timer.elapsed()));

    if (arguments.size() > 2) {
        QTest::qWait(200);
        if (!window.grab().save(arguments.at(2)))
            return fail("The picture could not be written.");
    }
    return 0;
}
