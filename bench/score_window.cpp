// Opens a tune file in the main window of a new user, selects its first tune
// and waits for the score pane to show page 1; prints how long that took and
// optionally saves a picture of the window:
//   score_window FILE.abc [picture.png]

#include "benchsupport.h"
#include "library/library.h"
#include "mainwindow/f_main.h"
#include "score/scorecontroller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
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
    NewUserHome home;
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2)
        return fail("usage: score_window FILE.abc [picture.png]");

    home.setUpUser();

    f_main window;
    if (!showWindow(window))
        return 1;
    // A copy, so that the backup made on opening lands in the temporary home.
    const QString copy = home.copyOf(arguments.at(1));
    if (copy.isEmpty())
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
