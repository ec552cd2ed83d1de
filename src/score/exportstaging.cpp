#include "score/exportstaging.h"

#include "platform/pathidentity.h"
#include "score/exportsource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr qsizetype kTailBytes = 32;
const QString kStagingPrefix = QStringLiteral(".fiddlecrest-export-");
// Never a name Ghostscript writes: those end in the export's extension.
const QString kOwnerLockName = QStringLiteral("owner.lock");

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray tailOf(QFile &file)
{
    file.seek(std::max<qint64>(0, file.size() - kTailBytes));
    return file.read(kTailBytes);
}

bool isCompleteBmp(QFile &file)
{
    const QByteArray header = file.read(6);
    return header.size() == 6 && header.startsWith("BM")
        && qFromLittleEndian<quint32>(header.constData() + 2) == quint64(file.size());
}

// rename() replaces the target in one step, which QFile::rename refuses to.
// The new file takes the old one's permissions, as a file written over would.
Status renameOver(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to))
        QFile::setPermissions(from, QFile::permissions(to));
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return {};
    return Failure{QStringLiteral("The file %1 could not be replaced: %2.")
                       .arg(nativePath(to), QString::fromLocal8Bit(std::strerror(errno)))};
}

void removeAbandonedStagingFolders(const QString &folder)
{
    const QFileInfoList stagingFolders = QDir(folder).entryInfoList(
        {kStagingPrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo &staging : stagingFolders) {
        const QString lockPath = staging.filePath() + u'/' + kOwnerLockName;
        if (!QFileInfo::exists(lockPath))
            continue;
        QLockFile owner(lockPath);
        // By its age alone a lock is never stale: an export may run for minutes.
        owner.setStaleLockTime(0);
        if (!owner.tryLock(0))
            continue;
        // Nothing else uses the folder of a run that is gone.
        owner.unlock();
        QDir(staging.filePath()).removeRecursively();
    }
}

} // namespace

ExportStaging::ExportStaging(const QString &target, ExportType type)
    : m_target(target)
    , m_type(type)
    , m_folder(folderOfFiles() + u'/' + kStagingPrefix + QStringLiteral("XXXXXX"))
{
    if (!m_folder.isValid())
        return;
    m_owner = std::make_unique<QLockFile>(m_folder.filePath(kOwnerLockName));
    m_owner->tryLock(0);
    removeAbandonedStagingFolders(folderOfFiles());
}

Status ExportStaging::check() const
{
    if (m_folder.isValid())
        return {};
    return Failure{QStringLiteral("No new file can be written in the folder %1: %2.")
                       .arg(nativePath(folderOfFiles()), m_folder.errorString())};
}

QString ExportStaging::outputPath() const
{
    return m_folder.filePath(QFileInfo(m_target).fileName());
}

Status ExportStaging::replaceTarget(const std::function<Status(const QString &path)> &syncToDisk) const
{
    const QStringList written = writtenFiles();
    const bool isWhole = !written.isEmpty()
        && std::all_of(written.cbegin(), written.cend(),
                       [this](const QString &file) { return isCompleteExportFile(file, m_type); });
    if (!isWhole)
        return Failure{QStringLiteral("Ghostscript did not write %1 whole, as happens when the disk is full. "
                                      "The file there before is kept.")
                           .arg(nativePath(m_target))};
    for (const QString &replaced : replacedFiles(int(written.size()))) {
        if (const Status writable = refuseReadOnlyTarget(replaced); !writable)
            return writable;
    }
    for (const QString &file : written) {
        if (const Status synced = syncToDisk(file); !synced)
            return synced;
    }
    for (int page = 0; page < written.size(); ++page) {
        if (const Status moved = renameOver(written[page], fileOf(page + 1)); !moved)
            return moved;
    }
    removeEarlierPagesAfter(int(written.size()));
    return {};
}

// The target's files that the new pages replace, and the later pages of a
// longer earlier set, which go.
QStringList ExportStaging::replacedFiles(int pageCount) const
{
    const int earlierPageCount = int(existingPageFiles(m_target).size());
    const int lastPage = m_type == ExportType::Pdf ? 1 : std::max(pageCount, earlierPageCount);
    QStringList files;
    for (int page = 1; page <= lastPage; ++page) {
        if (QFileInfo::exists(pagePath(page)))
            files.append(pagePath(page));
    }
    return files;
}

// The later pages of a longer earlier export would stay beside the new set.
void ExportStaging::removeEarlierPagesAfter(int lastPage) const
{
    if (m_type == ExportType::Pdf)
        return;
    int page = lastPage + 1;
    while (QFile::remove(pagePath(page)))
        ++page;
}

QStringList ExportStaging::writtenFiles() const
{
    if (m_type != ExportType::Pdf)
        return existingPageFiles(outputPath());
    return QFileInfo::exists(outputPath()) ? QStringList{outputPath()} : QStringList{};
}

// The path of the target's file of that page, as the user named it.
QString ExportStaging::pagePath(int page) const
{
    return m_type == ExportType::Pdf ? m_target : pageFilePath(m_target, page);
}

// The file that page replaces: the one a link at its path names.
QString ExportStaging::fileOf(int page) const
{
    return linkedFilePath(pagePath(page));
}

QString ExportStaging::folderOfFiles() const
{
    return QFileInfo(fileOf(1)).absolutePath();
}

bool isCompleteExportFile(const QString &path, ExportType type)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    switch (type) {
    case ExportType::Pdf:
        return tailOf(file).trimmed().endsWith("%%EOF");
    case ExportType::Png:
        return tailOf(file).endsWith(QByteArrayView("IEND\xAE\x42\x60\x82", 8));
    case ExportType::Jpg:
        return tailOf(file).endsWith("\xFF\xD9");
    case ExportType::Bmp:
    case ExportType::Printer:
        return isCompleteBmp(file);
    }
    return false;
}
