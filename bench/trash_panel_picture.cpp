// Times selecting a tune of the trash (the trash panel opens) in a new
// user's main window whose trash holds the first tune of an ABC file, and
// optionally saves a picture of the window with the panel open and a tune
// of the file drawn as a drop target:
//   trash_panel_picture file.abc [picture.png]

#include "benchsupport.h"
#include "library/filesaver.h"
#include "library/librarytreeview.h"
#include "mainwindow/f_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

bool writeTrash(const QString &origin)
{
    QFile trash(FileSaver::trashFilePath());
    if (!trash.open(QIODevice::WriteOnly))
        return false;
    const QString text = QStringLiteral("%abc\r\n%Poubelle d'Fiddlecrest\r\n\r\nX:7\r\n%~~~EX~~~") + origin
                         + QStringLiteral("\r\n%~~~LE~~~14/12/2026 07:00:00\r\nT:Trashed reel\r\nK:D\r\n"
                                          "|:d2fd edcB|A2FA dAFA:|\r\n\r\n");
    return trash.write(text.toUtf8()) > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    NewUserHome home;
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: trash_panel_picture file.abc [picture.png]\n");
        return 2;
    }

    home.setUpUser();
    // A copy, so that the backup made on opening lands in the temporary home.
    const QString path = home.copyOf(arguments.at(1));
    if (path.isEmpty()) {
        std::fprintf(stderr, "Cannot copy %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    if (!writeTrash(path)) {
        std::fprintf(stderr, "Cannot write the trash file.\n");
        return 1;
    }

    f_main window;
    if (!showWindow(window))
        return 1;
    const QString fileKey = window.FichierOuvrir(path, false, true, true);
    if (fileKey.isEmpty())
        return 1;

    QElapsedTimer timer;
    timer.start();
    window.SimulerNodeClick(window.firstTuneKey(QStringLiteral("_file0")));
    std::printf("trash tune selected in %lld ms\n", static_cast<long long>(timer.elapsed()));
    window.tr_ABC->setDropHighlight(window.firstTuneKey(fileKey));

    if (arguments.size() > 2 && !savePicture(window, arguments.at(2), 400))
        return 1;
    return 0;
}
