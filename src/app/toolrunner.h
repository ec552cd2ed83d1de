#pragma once

#include "app/toolcommand.h"
#include "core/tooloutcome.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

// Runs one external program at a time and tells when its output file is
// ready: the tool has exited (with any exit code) and the file is not empty.
// The time limit and cancel() kill the tool, with every process it started,
// and reap it, so no half-written file is ever taken for ready and no zombie
// is left. Tools get no input: their standard input is the null device.
class ToolRunner : public QObject
{
    Q_OBJECT

public:
    explicit ToolRunner(QObject *parent = nullptr);
    // Kills a tool still running, without finished().
    ~ToolRunner() override;

    // Removes an old outputFile, then starts the tool; limitMs <= 0 means no
    // limit. A run still going is abandoned first: killed, without finished().
    // finished() ends every run that is not abandoned; it comes before start()
    // returns when the old file cannot be removed or the program cannot start.
    void start(const ToolCommand &command, const QString &outputFile, int limitMs);
    // Kills the running tool; finished() with Cancelled is emitted before this
    // returns. Does nothing when no tool runs.
    void cancel();
    bool isRunning() const { return m_running; }

    // Cancels the runs of every runner whose program has that file name
    // (e.g. "abcm2ps"); processes this program did not start are never touched.
    static void cancelAll(const QString &programName);

signals:
    void finished(const ToolOutcome &outcome);

private:
    void onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onProcessError(QProcess::ProcessError error);
    void stopProcess(ToolOutcome::Status reason);
    void abandon();
    bool removeOldOutput();
    ToolOutcome judgeExit(int exitCode, QProcess::ExitStatus exitStatus) const;
    void finish(ToolOutcome outcome);
    QString programName() const;

    QProcess *m_process;
    QTimer m_limitTimer;
    ToolCommand m_command;
    QString m_outputFile;
    ToolOutcome::Status m_stopReason = ToolOutcome::Status::Ready;  // Ready: not stopped
    bool m_running = false;
};

// Stops this program's own runs of the named tool; returns 0.
int KillProcess(const QString &programName);
