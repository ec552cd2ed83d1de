/*
 * Reads a file's identity, size and times with one stat call, and tells from those times whether a
 * later in-place change is sure to move them.
 */
#include "platform/filestamp.h"

#include <QDateTime>
#include <QFile>

#include <sys/stat.h>

#include <algorithm>

namespace {

constexpr qint64 kNsPerMs = 1000000;
constexpr qint64 kSettledAfterMs = 1000;

qint64 nanoseconds(const timespec &time)
{
    // Seconds and nanoseconds are folded into one count: 2 s and 500 ns give 2000000500.
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

std::optional<FileStamp> FileStamp::of(const QString &path)
{
    struct stat status = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileStamp{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                     nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

bool FileStamp::isSettled() const
{
    // The later of the two times counts, so a change of mode or links alone also resets the wait.
    const qint64 lastChangeMs = std::max(modifiedNs, changedNs) / kNsPerMs;
    return QDateTime::currentMSecsSinceEpoch() - lastChangeMs >= kSettledAfterMs;
}
