#include "app/prompter.h"
#include "app/startup.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QString failure;
    if (!StartUp::prepareDataFolder(&failure)) {
        Prompter::instance().errorReport(QStringLiteral("MAIN"), failure);
        return 1;
    }
    StartUp::createSettings();
    StartUp::readLanguage();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Fiddlecrest " FIDDLECREST_VERSION));
    window.show();
    return application.exec();
}
