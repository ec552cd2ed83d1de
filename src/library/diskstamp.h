#pragma once

#include <QByteArray>
#include <QString>

// What a file held when the library read or last wrote it, so that a save
// can tell whether another program has changed it since: its size, and a
// hash of its bytes for a change that keeps the size (the modification time
// would miss one made within its resolution, and would take a file only
// touched for a changed one).
struct DiskStamp
{
    qint64 size = 0;
    QByteArray hash;

    static DiskStamp of(const QByteArray &bytes);

    // True when the file at path holds other bytes now. A file that is gone
    // or cannot be read is not taken for changed: writing it loses nothing
    // of another program's.
    bool differsFrom(const QString &path) const;
};
