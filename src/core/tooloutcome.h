#pragma once

#include <QByteArray>
#include <QString>

// How a tool run ended. Only Ready means the output file can be read; the
// exit code alone never decides it (abcm2ps exits with 1 when a tune has an
// error, yet writes its output).
struct ToolOutcome
{
    enum class Status {
        Ready,        // the tool exited and its output file is not empty
        Cancelled,    // Esc, or the run was stopped; the tool was killed
        TimedOut,     // the time limit ran out; the tool was killed
        StartFailed,  // the program could not be started
        Crashed,      // the tool was ended by a signal
        NoOutput,     // the tool exited without writing its output file
    };

    Status status = Status::Ready;
    QString text;              // empty when ready, else a text for the user
    int exitCode = -1;         // the tool's exit code; -1 unless it exited by itself
    QByteArray standardOutput;
    QByteArray standardError;

    bool isReady() const { return status == Status::Ready; }
};

inline const QString kEscapeText = QStringLiteral("* * * Escape * * *");
inline const QString kTimeoutText = QStringLiteral("* * * File Timeout * * *");

// The first lineCount lines of a tool's output, for an error box; line ends
// become LF and a trailing line end is dropped.
QString firstOutputLines(const QByteArray &output, int lineCount);
