/*
 * Finds an unused numbered file name by trying base1, base2 and so on in the folder.
 */
#include "app/newfilename.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString dottedExtension(const QString &extension)
{
    if (extension.isEmpty() || extension.startsWith(u'.'))
        return extension;
    return u'.' + extension;
}

} // namespace

QString GetNewFileName(const QString &base, const QString &extension, const QString &folder)
{
    const QDir dir(folder);
    const QString suffix = dottedExtension(extension);
    for (qint64 n = 1;; ++n) {
        const QString name = base + QString::number(n);
        const QFileInfo candidate(dir.filePath(name + suffix));
        // exists() follows links, so a link to nothing reads as absent; the isSymLink check keeps
        // such a name counted as taken.
        if (!candidate.exists() && !candidate.isSymLink())
            return name;
    }
}
