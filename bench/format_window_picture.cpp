// Saves a picture of the print and export format window at its own size for
// each of its panels, the first tune of an ABC file in the preview:
//   format_window_picture file.abc folder
// writes folder/format-k0.png ... folder/format-k7.png.

#include "benchsupport.h"
#include "app/general.h"
#include "app/langtexts.h"
#include "platform/textcodec.h"
#include "score/f_export.h"
#include "score/formatpreview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>

namespace {

// Returns the text from the first "X:" up to and including the newline before the next "\nX:", or
// to the end; "X:1\nA\nX:2" gives start 0, next 5, length 6, so "X:1\nA\n".
QString firstTune(const QString &fileText)
{
    const qsizetype start = fileText.indexOf(QStringLiteral("X:"));
    const qsizetype next = fileText.indexOf(QStringLiteral("\nX:"), start);
    return fileText.mid(start, next < 0 ? -1 : next + 1 - start);
}

} // namespace

int main(int argc, char *argv[])
{
    NewUserHome home;
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: format_window_picture file.abc folder\n");
        return 2;
    }
    home.setUpUser();
    gToolAbcm2ps = QStringLiteral("/usr/bin/abcm2ps");
    gLocAbcm2ps = QStringLiteral(" ");
    QFile source(arguments.at(1));
    // The working copy lives in the user cache folder, which mkpath creates first.
    const QString abcPath = gDirUser + QStringLiteral("/user/cache/export.abc");
    QDir().mkpath(gDirUser + QStringLiteral("/user/cache"));
    QFile working(abcPath);
    // If either file cannot be opened, only the source is named in the message.
    if (!source.open(QIODevice::ReadOnly) || !working.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    // The source is decoded, cut to its first tune and written as UTF-8.
    working.write(firstTune(decodeText(source.readAll()).text).toUtf8());
    working.close();

    f_export window(QStringLiteral("PDF"), QStringLiteral("Jigs"));
    window.M_fichABC = abcPath;
    // The resolution is set both in the field and in the text box, so the two agree.
    window.M_gsResolution = 300;
    window.txt_resol->setText(QStringLiteral("300"));
    window.lab_document->setText(GetLangString(QStringLiteral("Msg"), QStringLiteral("<exportTune>")));
    // The spy is attached before the window is shown, so a pageShown sent while it shows is
    // counted; wait gives up after 30 seconds.
    QSignalSpy shown(&window.preview(), &FormatPreview::pageShown);
    if (!showWindow(window) || !shown.wait(30000)) {
        std::fprintf(stderr, "The preview was never shown.\n");
        return 1;
    }
    for (QTreeWidgetItemIterator node(window.tr_fmt); *node; ++node) {
        const QString key = (*node)->data(0, Qt::UserRole).toString();
        // Only tree items whose user-role key begins with 'k' are pictured; each is made current,
        // then saved as folder/format-<key>.png.
        if (!key.startsWith(u'k'))
            continue;
        window.tr_fmt->setCurrentItem(*node);
        // The first picture that cannot be saved ends the program with 1.
        if (!savePicture(window, QStringLiteral("%1/format-%2.png").arg(arguments.at(2), key), 200))
            return 1;
    }
    return 0;
}
