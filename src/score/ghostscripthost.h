#pragma once

#include "score/ghostscriptresult.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <optional>

// Runs Ghostscript in the program's helper process, started at the first run
// and kept for the next ones. A run that has not ended within the time limit
// (PostScript from a tune file can loop for ever) is reported as TimedOut;
// the helper is killed and started afresh for the next run.
//
// One run at a time: the score view, the export and the preview each own a
// host of their own.
class GhostscriptHost : public QObject
{
    Q_OBJECT

public:
    // The helper beside the program's executable.
    static QString defaultProgram();

    explicit GhostscriptHost(const QString &program = defaultProgram(),
                             const QStringList &programArguments = {}, QObject *parent = nullptr);
    ~GhostscriptHost() override;

    void setTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }

    // One complete run; the list is written like a Ghostscript command line,
    // element 0 a program name Ghostscript ignores, paths absolute. Blocks
    // until the output files are written, the run failed or the limit passed.
    // An Error while another run is in progress.
    GhostscriptResult RunGhostscript(const QStringList &args);

    // The same run without blocking: finished() reports it. Starting a run
    // cancels the one in progress.
    void start(const QStringList &args);
    // Stops the run in progress, whose result is never reported.
    void cancel();
    bool isBusy() const { return m_busy; }

signals:
    void finished(const GhostscriptResult &result);

private:
    std::optional<GhostscriptResult> ensureHostRunning();
    void sendRequest(const QStringList &args);
    void readReplies();
    void hostEnded();
    void abandonRun();
    void complete(const GhostscriptResult &result);
    void reportLater(const GhostscriptResult &result);
    void stopHost();

    QProcess m_process;
    QTimer m_limitTimer;
    std::chrono::milliseconds m_timeLimit{10000};
    QByteArray m_replyBuffer;
    bool m_busy = false;
    bool m_blocking = false;
    int m_runNumber = 0;
    std::optional<GhostscriptResult> m_blockingResult;
};
