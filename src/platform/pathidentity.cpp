/*
 * Reduces paths to comparable strings by resolving links and relative parts, and follows symbolic
 * links to the file that a write would reach.
 */
#include "platform/pathidentity.h"

#include <QDir>
#include <QFileInfo>

namespace {
// As many links as the system follows in one path.
constexpr int kMaxLinkDepth = 40;
} // namespace

QString pathIdentity(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    if (const QString canonical = file.canonicalFilePath(); !canonical.isEmpty())
        return canonical;
    // The file itself cannot be resolved, so its folder is resolved and the name is kept as given.
    const QString folder = file.absoluteDir().canonicalPath();
    // The folder cannot be resolved either: only . and .. are folded, and links stay as they are.
    if (folder.isEmpty())
        return QDir::cleanPath(file.absoluteFilePath());
    return QDir(folder).filePath(file.fileName());
}

bool isInsideFolder(const QString &path, const QString &folder)
{
    QString prefix = pathIdentity(folder);
    if (prefix.isEmpty())
        return false;
    // The slash keeps /data/a from matching /data/ab.
    if (!prefix.endsWith(u'/'))
        prefix += u'/';
    return pathIdentity(path).startsWith(prefix);
}

bool isReadOnlyByMode(const QString &path)
{
    return !QFileInfo(path).permissions().testFlag(QFileDevice::WriteOwner);
}

QString linkedFilePath(const QString &path)
{
    QFileInfo file(path);
    // Each symLinkTarget is absolute, so a relative target is resolved against its link's folder.
    for (int depth = 0; depth < kMaxLinkDepth && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    // Still a link after 40 steps is taken for a loop, and the path itself is returned.
    return file.isSymLink() ? path : file.filePath();
}
