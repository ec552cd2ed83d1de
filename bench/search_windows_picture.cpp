// Saves pictures of the field extraction window (all titles of the file,
// the first value's sources shown) and of the folder scan window (the
// file's folder scanned for "T:"), each at its default size and at its
// smallest:
//   search_windows_picture file.abc folder
// The pictures are <folder>/<extract|scanrep>-<default|minimum>.png.

#include "benchsupport.h"
#include "mainwindow/f_main.h"
#include "search/f_extract.h"
#include "search/f_scanrep.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdio>

namespace {

bool saveSizes(QWidget &window, const QString &folder, const QString &name)
{
    const QSize initial = window.size();
    for (const bool smallest : {false, true}) {
        window.resize(smallest ? window.minimumSize() : initial);
        const QString file = QStringLiteral("%1-%2.png").arg(name, smallest ? u"minimum" : u"default");
        if (!savePicture(window, QDir(folder).filePath(file), 300))
            return false;
        std::printf("%s %dx%d\n", qPrintable(file), window.width(), window.height());
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    NewUserHome home;
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: search_windows_picture file.abc folder\n");
        return 2;
    }
    home.setUpUser();
    Prompter::install(std::make_unique<SilentPrompter>());
    f_main window;
    if (!showWindow(window))
        return 1;
    const QString path = home.copyOf(arguments.at(1));
    if (window.FichierOuvrir(path, false, true, false).isEmpty())
        return 1;

    window.mnu_extract_Click();
    f_extract &extract = *window.findChild<f_extract *>();
    extract.lst_field->setCurrentIndex(2);
    extract.lst_field_Click(2);
    extract.lst_libel->setCurrentRow(0);
    if (!saveSizes(extract, arguments.at(2), QStringLiteral("extract")))
        return 1;

    window.showFolderScan();
    f_scanrep &scan = *window.findChild<f_scanrep *>();
    scan.chooseFolder(QFileInfo(path).path());
    scan.txt_motif->setText(QStringLiteral("T:"));
    scan.bt_scan_Click();
    while (!scan.bt_scan->isEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return saveSizes(scan, arguments.at(2), QStringLiteral("scanrep")) ? 0 : 1;
}
