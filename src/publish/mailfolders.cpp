/*
 * Keeps the per-send folders under user/mail of the data folder: create makes a fresh send folder,
 * and removeStale deletes old ones by their last modification time.
 */
#include "publish/mailfolders.h"

#include "app/newfilename.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {
const QString kSendPrefix = QStringLiteral("send");
// One week in seconds: 7 × 24 × 3600 = 604800.
constexpr qint64 kKeptSeconds = 7 * 24 * 3600;
} // namespace

MailFolders::MailFolders(const QString &dataFolder) : m_root(dataFolder + QStringLiteral("/user/mail")) {}

Result<QString> MailFolders::create() const
{
    QDir root(m_root);
    if (!root.mkpath(QStringLiteral(".")))
        return Failure{QStringLiteral("The folder %1 could not be made.").arg(m_root)};
    const QString name = GetNewFileName(kSendPrefix, {}, m_root);
    if (!root.mkdir(name))
        return Failure{QStringLiteral("The folder %1 could not be made.").arg(root.filePath(name))};
    return root.filePath(name);
}

void MailFolders::removeStale(const QDateTime &now) const
{
    QDirIterator folders(m_root, {kSendPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot);
    while (folders.hasNext()) {
        const QFileInfo folder(folders.next());
        // Symbolic links are skipped, so removeRecursively never runs on a linked folder; a folder
        // last modified eight days before now is 691200 seconds old, above the limit, and is
        // removed.
        if (!folder.isSymLink() && folder.lastModified().secsTo(now) > kKeptSeconds)
            QDir(folder.filePath()).removeRecursively();
    }
}
