#pragma once

#include "library/fileopener.h"

class Library;
class RecentFiles;

// A prepared file built into the library's tree, with what it held on disk
// kept for the save's check; the file node's key.
Result<QString> addPreparedFile(Library &library, const PreparedFile &file);

// Opening's way into the library: files become nodes of the tree and
// enter the recent files.
class LibraryOpenTarget : public OpenTarget
{
public:
    LibraryOpenTarget(Library &library, RecentFiles &recents);

    QList<OpenFile> openFiles() const override;
    Result<QString> addFile(const PreparedFile &file) override;
    void addRecentFile(const QString &path) override;

private:
    Library &m_library;
    RecentFiles &m_recents;
};
