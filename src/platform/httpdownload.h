#pragma once

#include <QString>
#include <QUrl>

// How a download into a file ended.
struct DownloadOutcome
{
    enum class Status {
        Saved,         // the file holds the whole body
        Unreachable,   // the host could not be resolved or reached
        Failed,        // any other failure; the file was not written
    };

    Status status = Status::Saved;
    QString text;   // empty when saved, else why

    bool isSaved() const { return status == Status::Saved; }
};

struct DownloadLimits
{
    int timeLimitMs = 60000;
    qint64 maxBytes = 32 * 1024 * 1024;
};

// Fetches an http or https address into the file at path, past every
// cache, and waits for it, letting windows repaint and timers run but
// taking no user input except Esc, which cancels. The file is written
// whole or not at all: a status other than 2xx, a body over the size cap,
// the time limit, Esc or a network error leave it untouched.
DownloadOutcome downloadToFile(const QUrl &url, const QString &path, const DownloadLimits &limits = {});
