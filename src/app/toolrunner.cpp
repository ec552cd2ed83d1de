/*
 * Each ToolRunner owns one QProcess and a single-shot timer. A run ends in finish(), reached from
 * onProcessFinished, or from onProcessError when the start fails. The time limit and cancel() set
 * m_stopReason and kill the tool's group; the reap that follows emits QProcess::finished, whose
 * handler turns the stop reason into the outcome. abandon() clears m_running first, so the same
 * reap is ignored and no finished() is emitted.
 */
#include "app/toolrunner.h"

#include "app/toolprocessgroup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace {

// Every runner alive, so that KillProcess reaches only our own children.
QList<ToolRunner *> &allRunners()
{
    static QList<ToolRunner *> runners;
    return runners;
}

ToolOutcome failure(ToolOutcome::Status status, const QString &text)
{
    ToolOutcome outcome;
    outcome.status = status;
    outcome.text = text;
    return outcome;
}

bool isNonEmptyFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

} // namespace

ToolRunner::ToolRunner(QObject *parent) : QObject(parent), m_process(new QProcess(this))
{
    // With the null device as its input, a tool that reads input gets end-of-file at once instead
    // of waiting.
    m_process->setStandardInputFile(QProcess::nullDevice());
    // Has to be set before any start(), because the modifier runs in the child as it is started.
    runInOwnProcessGroup(*m_process);
    m_limitTimer.setSingleShot(true);
    connect(m_process, &QProcess::finished, this, &ToolRunner::onProcessFinished);
    connect(m_process, &QProcess::errorOccurred, this, &ToolRunner::onProcessError);
    connect(&m_limitTimer, &QTimer::timeout, this,
            [this] { stopProcess(ToolOutcome::Status::TimedOut); });
    allRunners().append(this);
}

ToolRunner::~ToolRunner()
{
    allRunners().removeOne(this);
    abandon();
}

void ToolRunner::start(const ToolCommand &command, const QString &outputFile, int limitMs)
{
    abandon();
    m_command = command;
    // A relative output file is resolved against the tool's working folder; an empty working
    // folder means the current one, so "out.ps" becomes "<current folder>/out.ps".
    m_outputFile = QDir(command.workingDirectory).absoluteFilePath(outputFile);
    // Ready means no stop was asked for, so onProcessFinished judges the exit itself.
    m_stopReason = ToolOutcome::Status::Ready;
    if (!removeOldOutput()) {
        emit finished(failure(
            ToolOutcome::Status::StartFailed,
            QStringLiteral("The old output file %1 could not be removed, so %2 was not started.")
                .arg(QDir::toNativeSeparators(m_outputFile), programName())));
        return;
    }
    // Set before start(), so a FailedToStart error raised during start() or waitForStarted()
    // reaches finish(), which clears it again and keeps the timer below from starting.
    m_running = true;
    m_process->setProgram(command.program);
    m_process->setArguments(command.arguments);
    m_process->setWorkingDirectory(command.workingDirectory);
    m_process->start();
    m_process->waitForStarted();
    if (m_running && limitMs > 0)
        m_limitTimer.start(limitMs);
}

void ToolRunner::cancel()
{
    if (m_running)
        stopProcess(ToolOutcome::Status::Cancelled);
}

void ToolRunner::cancelAll(const QString &programName)
{
    // Only file names are compared, so "/usr/bin/abcm2ps" and "abcm2ps" match the same runs.
    const QString name = QFileInfo(programName).fileName();
    const QList<ToolRunner *> runners = allRunners();
    for (ToolRunner *runner : runners) {
        // A finished() handler may have destroyed a runner of the copied list.
        if (allRunners().contains(runner) && runner->programName() == name)
            runner->cancel();
    }
}

void ToolRunner::onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // An abandoned run has already cleared m_running, so the signal from its reap is dropped here.
    if (!m_running)
        return;
    m_limitTimer.stop();
    if (m_stopReason == ToolOutcome::Status::TimedOut)
        finish(failure(m_stopReason, kTimeoutText));
    else if (m_stopReason == ToolOutcome::Status::Cancelled)
        finish(failure(m_stopReason, kEscapeText));
    else
        finish(judgeExit(exitCode, exitStatus));
}

void ToolRunner::onProcessError(QProcess::ProcessError error)
{
    // Crashes come with finished(); only a failed start ends a run here.
    if (!m_running || error != QProcess::FailedToStart)
        return;
    m_limitTimer.stop();
    const QString program = QDir::toNativeSeparators(m_command.program);
    finish(failure(ToolOutcome::Status::StartFailed,
                   QStringLiteral("The program %1 could not be started: %2")
                       .arg(program, m_process->errorString())));
}

void ToolRunner::stopProcess(ToolOutcome::Status reason)
{
    // The reason is stored before the kill because killProcessGroup waits for the reap, and
    // onProcessFinished reads the reason during that wait.
    m_stopReason = reason;
    // Reaping it here emits finished(), so the run has ended when this returns.
    killProcessGroup(*m_process);
}

// Ends the current run without a finished() signal.
void ToolRunner::abandon()
{
    if (!m_running)
        return;
    // Cleared before the kill so that onProcessFinished ignores the reap and emits nothing.
    m_running = false;
    m_limitTimer.stop();
    killProcessGroup(*m_process);
}

bool ToolRunner::removeOldOutput()
{
    const QFileInfo info(m_outputFile);
    // A dangling symlink reports exists() as false, so isSymLink() is checked as well;
    // QFile::remove then deletes the link itself.
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(m_outputFile);
}

ToolOutcome ToolRunner::judgeExit(int exitCode, QProcess::ExitStatus exitStatus) const
{
    if (exitStatus == QProcess::CrashExit)
        return failure(ToolOutcome::Status::Crashed,
                       QStringLiteral("The program %1 crashed before it finished.")
                           .arg(programName()));
    ToolOutcome outcome;
    outcome.exitCode = exitCode;
    // Any exit code with a non-empty file keeps ToolOutcome's default status: exit code 2 with a
    // 10-byte file is not treated as a failure here.
    if (!isNonEmptyFile(m_outputFile)) {
        outcome.status = ToolOutcome::Status::NoOutput;
        outcome.text = QStringLiteral("The program %1 ended (exit code %2) without writing %3.")
                           .arg(programName())
                           .arg(exitCode)
                           .arg(QDir::toNativeSeparators(m_outputFile));
    }
    return outcome;
}

void ToolRunner::finish(ToolOutcome outcome)
{
    // Cleared before the emit, so a handler may call start() for the next run without abandoning
    // this one.
    m_running = false;
    outcome.standardOutput = m_process->readAllStandardOutput();
    outcome.standardError = m_process->readAllStandardError();
    emit finished(outcome);
}

QString ToolRunner::programName() const
{
    return QFileInfo(m_command.program).fileName();
}

int KillProcess(const QString &programName)
{
    ToolRunner::cancelAll(programName);
    return 0;
}
