#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Fiddlecrest " FIDDLECREST_VERSION));
    window.show();
    return application.exec();
}
