// Saves a picture of the main window and of each window its menus open, in
// a language, for looking at their captions:
//   windows_picture LANGUAGE file.abc folder [min]
// Modal windows are pictured while they show, then cancelled; the others
// are pictured once open, then closed. Message boxes are answered silently.

#include "benchsupport.h"
#include "mainwindow/commanddispatch.h"
#include "mainwindow/f_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Each name is sent to mnu_Click as given, and its parentheses end up reworked into the picture's
// file name.
const char *const kMenuItems[] = {
    "mnu_fileTools(0)", "mnu_fileTools(1)", "mnu_extract",       "mnu_toExtras(0)",
    "mnu_toExtras(2)",  "mnu_toExtras(3)",  "mnu_toExtras(4)",   "mnu_Options",         "mnu_openDir",
    "mnu_openGrp",      "mnu_openUrl",      "mnu_inserAuto",     "mnu_hlp_item(0)",     "mnu_hlp_item(11)",
    "mnu_lstToLst",     "mnu_tuneExportNet(0)", "mnu_tuneExportNet(2)", "mnu_ExportTuneViaGS(0)",
};

QString pictureName(const QString &folder, const QString &item, const QWidget &window)
{
    // "mnu_toExtras(2)" with class QDialog gives "mnu_toExtras_2-QDialog.png".
    QString name = item + u'-' + QString::fromLatin1(window.metaObject()->className()) + QStringLiteral(".png");
    name.replace(u'(', u'_').remove(u')');
    return QDir(folder).filePath(name);
}

// Pictures the modal window that shows, then cancels it.
void watchModalWindows(QTimer &timer, const QString &folder, const QString &item)
{
    // The previous item's handler is dropped, so each timeout runs one handler and names pictures
    // after the current item.
    QObject::disconnect(&timer, nullptr, nullptr, nullptr);
    // The values are captured by copy. A modal window blocks mnu_Click inside its own event loop,
    // and the timer firing within that loop is what pictures and closes it.
    QObject::connect(&timer, &QTimer::timeout, [folder, item] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        modal->grab().save(pictureName(folder, item, *modal));
        std::printf("%s: %s %dx%d\n", qPrintable(item), modal->metaObject()->className(), modal->width(),
                    modal->height());
        // A QDialog is rejected so it returns as cancelled; any other modal widget is just closed.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    NewUserHome home;
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: windows_picture LANGUAGE file.abc folder [min]\n");
        return 2;
    }
    home.setUpUser(arguments.at(1));
    Prompter::install(std::make_unique<SilentPrompter>());
    const QString folder = arguments.at(3);
    QDir().mkpath(folder);

    f_main window;
    if (!showWindow(window))
        return 1;
    const QString fileKey = window.FichierOuvrir(home.copyOf(arguments.at(2)), false, true, false);
    if (fileKey.isEmpty())
        return 1;
    window.SimulerNodeClick(window.firstTuneKey(fileKey));
    window.commands().mnu_Click(QStringLiteral("mnu_addTuneToLst"));
    if (arguments.size() > 4 && arguments.at(4) == u"min") {
        // Asking for 1x1 leaves the window at its minimum size.
        window.resize(1, 1);
        window.chk_seeDrone->setChecked(true);
    }
    // The result is ignored, so a failed main picture does not stop the rest.
    savePicture(window, QDir(folder).filePath(QStringLiteral("main.png")), 1000);

    QTimer modalWatch;
    // One timer polls every 300 ms for all the items; its handler is swapped per item.
    modalWatch.start(300);
    for (const char *item : kMenuItems) {
        const QString name = QString::fromLatin1(item);
        watchModalWindows(modalWatch, folder, name);
        window.commands().mnu_Click(name);
        // The 600 ms give non-modal windows time to open; a modal one has already been handled by
        // the timer by then.
        QTest::qWait(600);
        for (QWidget *other : QApplication::topLevelWidgets()) {
            // The main window, hidden widgets, popups and tooltips are skipped; each other visible
            // top-level window is pictured, then closed so it is not pictured again under the next
            // item.
            if (other == &window || !other->isVisible() || other->windowType() == Qt::Popup
                || other->windowType() == Qt::ToolTip)
                continue;
            other->grab().save(pictureName(folder, name, *other));
            std::printf("%s: %s %dx%d at %d,%d\n", qPrintable(name), other->metaObject()->className(),
                        other->width(), other->height(), other->x(), other->y());
            other->close();
        }
    }
    return 0;
}
