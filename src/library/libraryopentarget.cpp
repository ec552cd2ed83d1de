/*
 * Connects file opening to the library. Only files that have a path on disk are reported as open.
 * A prepared file is built into the tree through the library's string loading with the ReuseNode
 * choice, and the file's disk stamp is then recorded on the new node.
 */
#include "library/libraryopentarget.h"

#include "library/filenodes.h"
#include "library/library.h"
#include "library/recentfiles.h"

LibraryOpenTarget::LibraryOpenTarget(Library &library, RecentFiles &recents)
    : m_library(library), m_recents(recents)
{
}

// The open files but files never saved.
QList<OpenTarget::OpenFile> LibraryOpenTarget::openFiles() const
{
    QList<OpenFile> files;
    for (const LibraryNode *file : openFileNodes(m_library.store())) {
        // An empty tag or "<new>" belongs to a file that has no path yet, so it is left out.
        if (!file->tag.isEmpty() && file->tag != u"<new>")
            files.append({file->key, file->tag});
    }
    return files;
}

Result<QString> addPreparedFile(Library &library, const PreparedFile &file)
{
    Result<QString> key = library.AddStringFile(file.path, file.text, file.isTrash, file.skipAliasQuestion,
                                                file.readOnly, {}, {}, Library::ReuseNode, file.encoding);
    // The stamp is set only when a node was made; a failure passes back unchanged.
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
