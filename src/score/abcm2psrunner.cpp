/*
 * Runs abcm2ps once per request, feeding the tune text on standard input and reporting one
 * ToolOutcome through finished(). Each start cancels the previous run and removes the old output
 * file. When a process started ahead for the same command is still running, start uses it instead
 * of launching a new one. m_runNumber numbers the runs, so a queued report from an older run is
 * dropped. After a ready result, a process for the same command is started ahead; the destructor
 * kills both the running and the prepared process.
 */
#include "score/abcm2psrunner.h"

#include "app/toolprocessgroup.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

// Equal commands let a prepared process stand in for a new one; the arguments must match in the
// same order.
bool operator==(const ToolCommand &one, const ToolCommand &other)
{
    return one.program == other.program && one.arguments == other.arguments
        && one.workingDirectory == other.workingDirectory;
}

ToolOutcome outcome(ToolOutcome::Status status, const QString &text = {})
{
    ToolOutcome result;
    result.status = status;
    result.text = text;
    return result;
}

// Killed with what it started and reaped, so that no half-written file is
// taken for output and no zombie is left.
void stop(std::unique_ptr<QProcess> &process)
{
    if (!process)
        return;
    // Disconnected first, so the signals the kill causes no longer reach this runner.
    process->disconnect();
    killProcessGroup(*process);
    process.reset();
}

ToolOutcome startFailure(const QProcess &process)
{
    return outcome(ToolOutcome::Status::StartFailed, QStringLiteral("The program %1 could not be started: %2")
                                                         .arg(QDir::toNativeSeparators(process.program()),
                                                              process.errorString()));
}

bool isNonEmptyFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

} // namespace

Abcm2psRunner::Abcm2psRunner(QObject *parent) : QObject(parent)
{
    m_limitTimer.setSingleShot(true);
    connect(&m_limitTimer, &QTimer::timeout, this, &Abcm2psRunner::onTimeOut);
}

Abcm2psRunner::~Abcm2psRunner()
{
    stop(m_running);
    stop(m_prepared);
}

void Abcm2psRunner::start(const ToolCommand &command, const QByteArray &text, const QString &outputFile, int limitMs)
{
    cancel();
    m_command = command;
    // A relative output name is resolved against the command's working folder.
    m_outputFile = QDir(command.workingDirectory).absoluteFilePath(outputFile);
    // The old file is removed first, so isNonEmptyFile cannot take an earlier run's output for
    // this one's.
    if (QFileInfo::exists(m_outputFile) && !QFile::remove(m_outputFile)) {
        reportLater(outcome(ToolOutcome::Status::StartFailed,
                            QStringLiteral("The old output file %1 could not be removed, so %2 was not started.")
                                .arg(QDir::toNativeSeparators(m_outputFile), command.program)));
        return;
    }
    m_running = takeProcessFor(command);
    // Some failures (no program named at all) are known before start() returns.
    if (m_running->state() == QProcess::NotRunning) {
        reportLater(startFailure(*m_running));
        return;
    }
    // A prepared process gets its text only here. Closing the write channel ends its input.
    m_running->write(text);
    m_running->closeWriteChannel();
    // The time limit counts from the moment the text is written, not from the process start.
    m_limitTimer.start(limitMs);
}

void Abcm2psRunner::cancel()
{
    // Bumped so that any report reportLater queued for the old run is dropped.
    ++m_runNumber;
    m_limitTimer.stop();
    stop(m_running);
}

// The abcm2ps started ahead, unless it was started for other options or
// has ended meanwhile.
std::unique_ptr<QProcess> Abcm2psRunner::takeProcessFor(const ToolCommand &command)
{
    // A prepared process that has already exited, or was made for other options, cannot serve; it
    // is stopped and a new process is started.
    if (m_prepared && m_preparedCommand == command && m_prepared->state() != QProcess::NotRunning)
        return std::exchange(m_prepared, nullptr);
    stop(m_prepared);
    return startProcess(command);
}

std::unique_ptr<QProcess> Abcm2psRunner::startProcess(const ToolCommand &command)
{
    auto process = std::make_unique<QProcess>();
    process->setStandardErrorFile(QProcess::nullDevice());
    process->setWorkingDirectory(command.workingDirectory);
    runInOwnProcessGroup(*process);
    QProcess *started = process.get();
    // Comparing with m_running makes the runner ignore a process that is only prepared or already
    // stopped; once taken into m_running, a prepared process's signals count.
    connect(started, &QProcess::finished, this, [this, started](int exitCode, QProcess::ExitStatus exitStatus) {
        if (started == m_running.get())
            onFinished(exitCode, exitStatus);
    });
    connect(started, &QProcess::errorOccurred, this, [this, started](QProcess::ProcessError error) {
        // Only FailedToStart ends the run here; a crash arrives through finished.
        if (started == m_running.get() && error == QProcess::FailedToStart)
            finish(startFailure(*started));
    });
    process->start(command.program, command.arguments);
    return process;
}

void Abcm2psRunner::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    ToolOutcome result;
    // A crash is checked before the output file. A normal exit with a missing or empty file is
    // NoOutput; otherwise result keeps its default status.
    if (exitStatus == QProcess::CrashExit)
        result = outcome(ToolOutcome::Status::Crashed, QStringLiteral("abcm2ps stopped unexpectedly."));
    else if (!isNonEmptyFile(m_outputFile))
        result = outcome(ToolOutcome::Status::NoOutput, QStringLiteral("abcm2ps wrote no output."));
    // A crash exit has no meaningful exit code, so -1 is reported.
    result.exitCode = exitStatus == QProcess::NormalExit ? exitCode : -1;
    result.standardOutput = m_running->readAllStandardOutput();
    finish(result);
}

void Abcm2psRunner::onTimeOut()
{
    // The process is killed and reaped before finish, so its partial output is not read.
    stop(m_running);
    finish(outcome(ToolOutcome::Status::TimedOut, kTimeoutText));
}

// A failure found before the text was given is still reported through
// finished(), but never from inside start().
void Abcm2psRunner::reportLater(ToolOutcome result)
{
    // run holds the run number at queue time. If start or cancel has run since, the report is
    // dropped.
    QMetaObject::invokeMethod(this, [this, result, run = m_runNumber] {
        if (run == m_runNumber)
            finish(result);
    }, Qt::QueuedConnection);
}

void Abcm2psRunner::finish(const ToolOutcome &result)
{
    m_limitTimer.stop();
    if (m_running) {
        m_running->disconnect();
        // Deleted later rather than at once, because finish can run inside that process's own
        // signal handler.
        m_running.release()->deleteLater();
    }
    // Bumped so that a report still queued for this run cannot finish it a second time.
    ++m_runNumber;
    // Only a ready result starts a process ahead; after a failure the next start launches a fresh
    // one.
    if (result.isReady())
        prepareNext();
    emit finished(result);
}

void Abcm2psRunner::prepareNext()
{
    // At most one process is kept ahead.
    if (m_prepared)
        return;
    m_preparedCommand = m_command;
    m_prepared = startProcess(m_command);
}
