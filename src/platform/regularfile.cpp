#include "platform/regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kPieceBytes = 64 * 1024;

Failure readFailure(const QString &path, const QString &reason)
{
    return Failure{QStringLiteral("Cannot read the file \"%1\": %2.").arg(path, reason)};
}

} // namespace

Result<RegularFileRead> readRegularFile(const QString &path, qint64 maxBytes, const std::atomic_bool &stop)
{
    // Without O_NONBLOCK, opening a FIFO waits until something writes to it.
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return readFailure(path, QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return readFailure(path, file.errorString());
    }
    struct stat status = {};
    if (::fstat(handle, &status) != 0)
        return readFailure(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(status.st_mode))
        return RegularFileRead{RegularFileRead::End::NotRegular, {}};
    if (status.st_size > maxBytes)
        return RegularFileRead{RegularFileRead::End::TooLarge, {}};
    // One buffer of the file's size, read into piece by piece: growing it
    // piece by piece costs several times the reading.
    RegularFileRead read;
    read.bytes.reserve(status.st_size + kPieceBytes);
    for (;;) {
        if (stop)
            return RegularFileRead{RegularFileRead::End::Stopped, {}};
        const qsizetype at = read.bytes.size();
        read.bytes.resize(at + kPieceBytes);
        const qint64 count = file.read(read.bytes.data() + at, kPieceBytes);
        if (count < 0)
            return readFailure(path, file.errorString());
        read.bytes.resize(at + count);
        // Until the end, also of a file that grows while it is read.
        if (count == 0)
            return read;
        if (read.bytes.size() > maxBytes)
            return RegularFileRead{RegularFileRead::End::TooLarge, {}};
    }
}
