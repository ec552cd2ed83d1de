// Saves a picture of a new user's main window showing the first tune of an
// ABC file, at a given size or at the window's minimum, in view mode or in
// edit mode:
//   window_picture file.abc WIDTHxHEIGHT|min picture.png [edit]

#include "benchsupport.h"
#include "mainwindow/f_main.h"

#include <QApplication>
#include <QRegularExpression>

#include <cstdio>

namespace {

// The window's minimum for "min": a resize never goes below it.
QSize requestedSize(const QString &text)
{
    if (text == u"min")
        return {1, 1};
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral(R"(^(\d+)x(\d+)$)")).match(text);
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

} // namespace

int main(int argc, char *argv[])
{
    NewUserHome home;
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: window_picture file.abc WIDTHxHEIGHT|min picture.png [edit]\n");
        return 2;
    }
    home.setUpUser();

    f_main window;
    const QSize size = requestedSize(arguments.at(2));
    if (!size.isValid()) {
        std::fprintf(stderr, "Not a size: %s\n", qPrintable(arguments.at(2)));
        return 2;
    }
    if (!showWindow(window))
        return 1;
    window.resize(size);
    const QString copy = home.copyOf(arguments.at(1));
    if (copy.isEmpty()) {
        std::fprintf(stderr, "Cannot copy %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    const QString fileKey = window.FichierOuvrir(copy, false, true, false);
    if (fileKey.isEmpty())
        return 1;
    window.SimulerNodeClick(window.firstTuneKey(fileKey));
    if (arguments.size() > 4 && arguments.at(4) == u"edit")
        window.editOrValidate();
    std::printf("window %dx%d\n", window.width(), window.height());
    return savePicture(window, arguments.at(3), 3000) ? 0 : 1;
}
