#include "app/waitfordispo.h"

#include "app/toolrunner.h"
#include "core/waitinputguard.h"

#include <QEventLoop>

ToolOutcome WaitForDispo(const ToolCommand &command, const QString &outputFile, int limitMs)
{
    ToolRunner runner;
    WaitInputGuard guard;
    QEventLoop loop;
    ToolOutcome outcome;
    QObject::connect(&runner, &ToolRunner::finished, &loop, [&](const ToolOutcome &result) {
        outcome = result;
        loop.quit();
    });
    QObject::connect(&guard, &WaitInputGuard::escapePressed, &runner, &ToolRunner::cancel);
    runner.start(command, outputFile, limitMs);
    if (runner.isRunning())
        loop.exec();
    // The loop also ends when the application quits: the tool is then stopped,
    // never taken for ready.
    runner.cancel();
    return outcome;
}
