#pragma once

#include "app/toolcommand.h"
#include "core/tooloutcome.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <memory>

// Runs abcm2ps on a text given through its standard input ("-" among the
// arguments), one run at a time. After a run that gave its output, the
// next abcm2ps is started ahead with the same command and waits for its
// text: loading the program and its libraries takes most of a run's time,
// and it is then out of the way when the request comes.
//
// As with ToolRunner, a run is ready when abcm2ps has exited (with any exit
// code) and its output file is not empty; the time limit, counted from the
// moment the text is given, and cancel() kill it with every process it started.
// The outcome holds what abcm2ps printed on its standard output.
class Abcm2psRunner : public QObject
{
    Q_OBJECT

public:
    explicit Abcm2psRunner(QObject *parent = nullptr);
    // Kills the run and the abcm2ps waiting for the next one.
    ~Abcm2psRunner() override;

    // Removes an old output file and gives the text to abcm2ps; finished()
    // ends every run that is not cancelled, never from inside start().
    void start(const ToolCommand &command, const QByteArray &text, const QString &outputFile, int limitMs);
    // Kills the running abcm2ps without finished().
    void cancel();

signals:
    void finished(const ToolOutcome &outcome);

private:
    std::unique_ptr<QProcess> takeProcessFor(const ToolCommand &command);
    std::unique_ptr<QProcess> startProcess(const ToolCommand &command);
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onTimeOut();
    void reportLater(ToolOutcome outcome);
    void finish(const ToolOutcome &outcome);
    void prepareNext();

    std::unique_ptr<QProcess> m_running;
    std::unique_ptr<QProcess> m_prepared;
    ToolCommand m_command;
    ToolCommand m_preparedCommand;
    QString m_outputFile;
    QTimer m_limitTimer;
    int m_runNumber = 0;
};
