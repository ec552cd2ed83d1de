// Times entering edit mode on the first tune (or with "header", the file
// header) of an ABC file in a new user's main window, and optionally saves a
// picture of the window in edit mode:
//   edit_mode_picture file.abc [picture.png [header]]

#include "benchsupport.h"
#include "editor/abceditor.h"
#include "mainwindow/f_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    NewUserHome home;
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: edit_mode_picture file.abc [picture.png [header]]\n");
        return 2;
    }

    home.setUpUser();

    f_main window;
    if (!showWindow(window))
        return 1;
    // A copy, so that the backup made on opening lands in the temporary home.
    const QString copy = home.copyOf(arguments.at(1));
    if (copy.isEmpty()) {
        std::fprintf(stderr, "Cannot copy %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    const QString fileKey = window.FichierOuvrir(copy, false, true, true);
    if (fileKey.isEmpty())
        return 1;
    const bool header = arguments.size() > 3 && arguments.at(3) == u"header";
    window.SimulerNodeClick(header ? fileKey + QStringLiteral("_hdrFile") : window.firstTuneKey(fileKey));

    QElapsedTimer timer;
    timer.start();
    window.editOrValidate();
    std::printf("edit mode entered in %lld ms\n", static_cast<long long>(timer.elapsed()));
    window.txt_ABC->setSelStart(window.txt_ABC->lineLength(0));
    QTest::keyClicks(window.txt_ABC, QStringLiteral(" (edited)"));

    if (arguments.size() > 2 && !savePicture(window, arguments.at(2), 400))
        return 1;
    return 0;
}
