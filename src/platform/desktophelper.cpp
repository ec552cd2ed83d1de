/*
 * Runs an xdg helper with a time limit, inside a local event loop, while WaitInputGuard holds back
 * user input. runDesktopHelper waits until the process finishes or the limit passes. A helper that
 * has finished is judged by judgeExit. One still running is given to letRunOn, which keeps it
 * alive and reports its end later through callWhenInputFree.
 */
#include "platform/desktophelper.h"

#include "core/tooloutcome.h"
#include "core/waitinputguard.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace {

// The xdg helpers' exit code when they found no program to hand it to.
constexpr int kNoMethod = 3;

DesktopHelperOutcome outcome(DesktopHelperOutcome::Status status, const QString &text)
{
    return {status, text};
}

DesktopHelperOutcome judgeExit(QProcess &process)
{
    const QString program = process.program();
    // A crash or a kill counts as Failed, whatever the exit code.
    if (process.exitStatus() != QProcess::NormalExit)
        return outcome(DesktopHelperOutcome::Status::Failed, QStringLiteral("%1 was stopped before it ended.").arg(program));
    const int code = process.exitCode();
    if (code == 0)
        return {};
    QString text = QStringLiteral("%1 ended with exit code %2.").arg(program).arg(code);
    // At most the first four lines of standard error are added to the report.
    const QString said = firstOutputLines(process.readAllStandardError(), 4);
    if (!said.isEmpty())
        text += QStringLiteral("\r\n") + said;
    // Example: "xdg-open ended with exit code 3." gives NoProgram; any other non-zero code gives
    // Failed.
    return outcome(code == kNoMethod ? DesktopHelperOutcome::Status::NoProgram : DesktopHelperOutcome::Status::Failed,
                   text);
}

// Leaves a process still running to end in its own time.
void letRunOn(QProcess *process, const DesktopHelperLateEnd &lateEnd)
{
    process->setParent(nullptr);
    // The process is the connection's context, so the handler goes away with it. The outcome is
    // judged inside the handler, before deleteLater runs.
    QObject::connect(process, &QProcess::finished, process, [process, lateEnd] {
        if (lateEnd)
            WaitInputGuard::callWhenInputFree([lateEnd, outcome = judgeExit(*process)] { lateEnd(outcome); });
        process->deleteLater();
    });
}

} // namespace

DesktopHelperOutcome runDesktopHelper(const QString &program, const QStringList &arguments, int limitMs,
                                      const DesktopHelperLateEnd &lateEnd)
{
    auto *process = new QProcess;
    // Standard input is the null device, so the helper never waits on a terminal.
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(program, arguments);
    if (!process->waitForStarted()) {
        const QString why = process->errorString();
        // Nothing else holds the process yet, so it is deleted at once.
        delete process;
        return outcome(DesktopHelperOutcome::Status::NoProgram,
                       QStringLiteral("%1 could not be started: %2").arg(program, why));
    }
    // The guard lasts until the function returns, so it covers the whole local loop.
    const WaitInputGuard guard;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    loop.exec();
    // The loop was ended by the timer: the helper counts as handed over, and the default outcome
    // (Handed, no text) is returned.
    if (process->state() != QProcess::NotRunning) {
        letRunOn(process, lateEnd);
        return {};
    }
    const DesktopHelperOutcome result = judgeExit(*process);
    delete process;
    return result;
}
