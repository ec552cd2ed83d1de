#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What a file on disk is now, told apart cheaply from what it was: which
// file it is, its size and its times, to the nanosecond. A file replaced
// through a rename is another file; one rewritten in place has another
// change time.
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileStamp &) const = default;

    // File times move by the clock's tick, not by the nanosecond: a file
    // changed in place within the tick of an earlier change can keep its
    // stamp. One last changed a second ago or more cannot.
    bool isSettled() const;

    // Nothing when no file can be found at path.
    static std::optional<FileStamp> of(const QString &path);
};
