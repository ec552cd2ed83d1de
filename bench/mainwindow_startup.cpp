// Times the construction of the main window for a new user, up to the
// moment it is shown, and optionally saves a picture of it:
//   mainwindow_startup [language [picture.png]]

#include "benchsupport.h"
#include "mainwindow/f_main.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    NewUserHome home;
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();

    home.setUpUser(arguments.value(1, QStringLiteral("English")));

    QElapsedTimer timer;
    timer.start();
    f_main window;
    if (!showWindow(window))
        return 1;
    std::printf("main window built and shown in %lld ms\n", static_cast<long long>(timer.elapsed()));

    if (arguments.size() > 2 && !savePicture(window, arguments.at(2), 200))
        return 1;
    return 0;
}
