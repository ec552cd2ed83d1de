// Times one selection of a tune in the main window holding the 10,000-tune
// file (the Nottingham collection ten times over): SimulerNodeClick, which
// shows the tune's text in the editor and colours it, then the same with
// the window's repaint. Prints the median over tunes spread through the file,
// and optionally saves a picture of the window with a tune selected:
//   select_tune [picture.png]

#include "benchsupport.h"
#include "library/library.h"
#include "mainwindow/f_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kSelections = 41;

// Tunes spread evenly through the file, so that neither the first nor the
// last tunes alone are timed.
QStringList spreadTuneKeys(const Library &library, const QString &fileKey)
{
    const LibraryNode *body = library.store().node(fileKey)->child(1);
    QStringList keys;
    for (int i = 0; i < kSelections; ++i)
        keys.append(body->child(i * (body->childCount() - 1) / (kSelections - 1))->key);
    return keys;
}

double medianMs(const QStringList &keys, const std::function<void(const QString &)> &select)
{
    std::vector<double> times;
    for (const QString &key : keys) {
        QElapsedTimer timer;
        timer.start();
        select(key);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    NewUserHome home;
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    if (!corpusFound())
        return 1;

    home.setUpUser();

    const QString path = home.filePath(QStringLiteral("nottingham10.abc"));
    if (!writeFile(path, nottinghamTenTimes())) {
        std::fprintf(stderr, "Cannot build the benchmark file from %s\n",
                     qPrintable(corpusPath(QStringLiteral("nmd-original"))));
        return 1;
    }
    f_main window;
    if (!showWindow(window))
        return 1;
    const QString fileKey = window.FichierOuvrir(path, false, true, false);
    if (fileKey.isEmpty())
        return 1;
    const QStringList tunes = spreadTuneKeys(window.library(), fileKey);

    const double selectOnly = medianMs(tunes, [&window](const QString &key) { window.SimulerNodeClick(key); });
    window.SimulerNodeClick(fileKey);
    const double withRepaint = medianMs(tunes, [&window](const QString &key) {
        window.SimulerNodeClick(key);
        window.repaint();
    });

    std::printf("%d tunes selected in a file of %d tunes, median:\n", int(tunes.size()),
                window.library().store().node(fileKey)->child(1)->childCount());
    std::printf("SimulerNodeClick (text shown and coloured): %.2f ms\n", selectOnly);
    std::printf("SimulerNodeClick and repaint: %.2f ms\n", withRepaint);

    const QStringList arguments = application.arguments();
    if (arguments.size() > 1) {
        window.SimulerNodeClick(tunes[1]);
        QCoreApplication::processEvents();
        if (!window.grab().save(arguments[1])) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(arguments[1]));
            return 1;
        }
    }
    return 0;
}
