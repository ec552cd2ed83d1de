#include "library/libraryopentarget.h"

#include "library/library.h"
#include "library/recentfiles.h"

LibraryOpenTarget::LibraryOpenTarget(Library &library, RecentFiles &recents)
    : m_library(library), m_recents(recents)
{
}

// The root's children but the trash, whatever its place, and files never
// saved.
QList<OpenTarget::OpenFile> LibraryOpenTarget::openFiles() const
{
    QList<OpenFile> files;
    const LibraryNode *root = m_library.store().node(QStringLiteral("abc"));
    for (int row = 0; root && row < root->childCount(); ++row) {
        const LibraryNode *file = root->child(row);
        if (file->key != u"_file0" && !file->tag.isEmpty() && file->tag != u"<new>")
            files.append({file->key, file->tag});
    }
    return files;
}

Result<QString> addPreparedFile(Library &library, const PreparedFile &file)
{
    Result<QString> key = library.AddStringFile(file.path, file.text, file.isTrash, file.skipAliasQuestion,
                                                file.readOnly, {}, {}, Library::ReuseNode, file.encoding);
    if (key)
        library.setDiskStamp(library.store().node(*key), file.path, file.stamp);
    return key;
}

Result<QString> LibraryOpenTarget::addFile(const PreparedFile &file)
{
    return addPreparedFile(m_library, file);
}

void LibraryOpenTarget::addRecentFile(const QString &path)
{
    m_recents.RecentAjouter(path);
}
