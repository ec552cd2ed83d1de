/*
 * Reads and writes whole files and turns every error into a Failure that names the path and the
 * reason. Writes go through a temporary file that replaces the target only when complete.
 * writeFileAtomically uses QSaveFile; writeCopyAtomically uses a randomly named ".part" file and
 * std::rename, without syncing. Both check through writeWhole that every byte was taken. On a
 * failed write they cancel or remove the temporary, leaving the target untouched. writeTextFile
 * encodes first and writes nothing when encoding fails.
 */
#include "platform/textfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace {

Failure readFailure(const QString &path, const QString &reason)
{
    return Failure{QStringLiteral("Cannot read the file \"%1\": %2.").arg(path, reason)};
}

Failure writeFailure(const QString &path, const QString &reason)
{
    return Failure{QStringLiteral("Cannot write the file \"%1\": %2.").arg(path, reason)};
}

// Writes all the bytes to an open file; the reason when it could not.
std::optional<QString> writeWhole(QFileDevice &file, const QByteArray &bytes)
{
    // A full disk can take part of the bytes without any error.
    const qint64 written = file.write(bytes);
    if (written == bytes.size())
        return std::nullopt;
    // A negative count is an error from the device; a smaller non-negative count is a partial
    // write, reported with both numbers.
    return written < 0 ? file.errorString()
                       : QStringLiteral("only %1 of %2 bytes could be written").arg(written).arg(bytes.size());
}

} // namespace

Result<QByteArray> readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return readFailure(path, file.errorString());
    QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading failed, so the device's error is checked
    // separately.
    if (file.error() != QFileDevice::NoError)
        return readFailure(path, file.errorString());
    return bytes;
}

Result<DecodedText> readTextFile(const QString &path)
{
    const Result<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        return Failure{bytes.error()};
    return decodeText(*bytes);
}

Status writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that write() reports what reached the disk: commit()
    // overlooks a short write in its own flush and keeps the cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return writeFailure(path, file.errorString());
    if (const std::optional<QString> reason = writeWhole(file, bytes)) {
        // Discards the temporary file so that the target is never replaced by the cut bytes.
        file.cancelWriting();
        return writeFailure(path, *reason);
    }
    // commit is the step that renames the finished temporary over the target.
    if (!file.commit())
        return writeFailure(path, file.errorString());
    return {};
}

// The part file is made new beside the target, with the usual permissions,
// and renamed over it.
Status writeCopyAtomically(const QString &path, const QByteArray &bytes)
{
    // A random hex suffix keeps concurrent copies apart. NewOnly makes open fail instead of
    // reusing a file that already has that name.
    QFile part(path + QStringLiteral(".part") + QString::number(QRandomGenerator::global()->generate(), 16));
    if (!part.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return writeFailure(path, part.errorString());
    if (const std::optional<QString> reason = writeWhole(part, bytes)) {
        part.remove();
        return writeFailure(path, *reason);
    }
    // The handle is released before the rename and before any later remove.
    part.close();
    // On POSIX, std::rename replaces an existing target in one step. encodeName converts both
    // names to the local file-name encoding.
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        // errno is read at once, before remove() can change it.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        part.remove();
        return writeFailure(path, reason);
    }
    return {};
}

Status writeTextFile(const QString &path, const QString &text, TextEncoding encoding)
{
    const Result<QByteArray> bytes = encodeText(text, encoding);
    if (!bytes)
        return Failure{QStringLiteral("Cannot write the file \"%1\". %2").arg(path, bytes.error())};
    return writeFileAtomically(path, *bytes);
}

Status syncFileToDisk(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return writeFailure(path, file.errorString());
    // fsync needs an open descriptor; read-only access is enough for it.
    if (::fsync(file.handle()) != 0)
        return writeFailure(path, QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

Status removeFile(const QString &path)
{
    QFile file(path);
    // remove() fails for a file that does not exist, and exists() then turns that case into
    // success.
    if (file.remove() || !file.exists())
        return {};
    return Failure{QStringLiteral("Cannot delete the file \"%1\": %2.").arg(path, file.errorString())};
}
