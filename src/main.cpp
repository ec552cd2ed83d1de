/*
 * Starts the application; the start-up sequence may end the program with its own exit code before
 * the event loop runs.
 */
#include "platform/filesizesignal.h"
#include "startup/startupsequence.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ignoreFileSizeSignal();
    QApplication application(argc, argv);
    StartUpSequence startUp(application.arguments().mid(1));
    if (const std::optional<int> exitCode = startUp.Main())
        return *exitCode;
    return application.exec();
}
