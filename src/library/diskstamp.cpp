/*
 * Records a file's size and SHA-256 hash, and later compares the file on disk against them.
 */
#include "library/diskstamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr QCryptographicHash::Algorithm kHash = QCryptographicHash::Sha256;

} // namespace

DiskStamp DiskStamp::of(const QByteArray &bytes)
{
    return {bytes.size(), QCryptographicHash::hash(bytes, kHash)};
}

bool DiskStamp::differsFrom(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    // A change of size settles the question without reading the file; only an equal size costs a
    // full hash.
    if (info.size() != size)
        return true;
    QFile file(path);
    QCryptographicHash hasher(kHash);
    // A file that cannot be opened, or that fails while it is read, counts as unchanged.
    if (!file.open(QIODevice::ReadOnly) || !hasher.addData(&file))
        return false;
    return hasher.result() != hash;
}
