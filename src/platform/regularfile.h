#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QString>

#include <atomic>

// A file read piece by piece, so that a reader on another thread can be
// stopped in the middle of a file and never reads more than it may.
struct RegularFileRead
{
    enum class End { Complete, NotRegular, TooLarge, Stopped };

    End end = End::Complete;
    QByteArray bytes;   // the whole file when Complete, else empty
};

// Reads a regular file, a link to one followed. A FIFO, a socket or a
// device is not read, and opening it never waits for a writer. Reading
// ends once the file grows beyond maxBytes, and between pieces once stop is
// set. Fails when the file cannot be opened or read; the failure names the
// file and the reason.
Result<RegularFileRead> readRegularFile(const QString &path, qint64 maxBytes, const std::atomic_bool &stop);
