// Saves pictures of the tools window, every tab in both modes, at its
// default size and at its smallest:
//   tools_window_picture file.abc folder
// The pictures are <folder>/tools-<mode>-<tab>-<default|minimum>.png.

#include "benchsupport.h"
#include "mainwindow/commanddispatch.h"
#include "mainwindow/f_main.h"
#include "texttools/f_tools.h"
#include "texttools/toolscontroller.h"

#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace {

bool saveTabs(f_tools &tools, const QString &folder, const QString &mode)
{
    tools.show();
    // Activating the layout first makes sizeHint and minimumSize reflect the contents before the
    // resize.
    tools.layout()->activate();
    for (const bool smallest : {false, true}) {
        tools.resize(smallest ? tools.minimumSize() : tools.sizeHint());
        for (int tab = 0; tab < tools.ongl_Tool->count(); ++tab) {
            tools.ongl_Tool->setCurrentIndex(tab);
            // The tab part is that tab's data in the tab bar, so mode "file" gives
            // tools-file-<data>-default.png.
            const QString name = QStringLiteral("tools-%1-%2-%3.png")
                                     .arg(mode, tools.ongl_Tool->tabBar()->tabData(tab).toString(),
                                          smallest ? QStringLiteral("minimum") : QStringLiteral("default"));
            // The first picture that fails stops all the remaining ones.
            if (!savePicture(tools, QDir(folder).filePath(name), 100))
                return false;
            std::printf("%s %dx%d\n", qPrintable(name), tools.width(), tools.height());
        }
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
        std::fprintf(stderr, "usage: tools_window_picture file.abc folder\n");
        return 2;
    }
    home.setUpUser();
    f_main window;
    if (!showWindow(window))
        return 1;
    // If the copy fails, an empty path is passed, the open returns an empty key, and the program
    // exits with 1.
    const QString fileKey = window.FichierOuvrir(home.copyOf(arguments.at(1)), false, true, false);
    if (fileKey.isEmpty())
        return 1;
    // With the file node selected, argument 0 opens the tools in file mode; the second round below
    // uses argument 1 after a tune has been put into edit mode.
    window.SimulerNodeClick(fileKey);
    window.commands().mnu_Click(QStringLiteral("mnu_fileTools(0)"));
    if (!saveTabs(*window.tools().window(), arguments.at(2), QStringLiteral("file")))
        return 1;
    window.SimulerNodeClick(window.firstTuneKey(fileKey));
    window.editOrValidate();
    window.commands().mnu_Click(QStringLiteral("mnu_fileTools(1)"));
    return saveTabs(*window.tools().window(), arguments.at(2), QStringLiteral("tune")) ? 0 : 1;
}
