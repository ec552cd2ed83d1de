#pragma once

#include "core/result.h"
#include "library/nodestore.h"

#include <QString>

class FileSaving;
class Library;

// New tunes and new files, made in the library.
class NewTunes
{
public:
    NewTunes(Library &library, FileSaving &saving);

    // Appends a tune to file kFile: the template that [General] ModeleDef
    // names when useModel (the built-in text when none is set, or with a
    // warning when its file is missing), its X: line replaced by one whose
    // number no X: line of the file begins with. Marks the file modified and
    // gives the new tune's key.
    Result<QString> AddNewTune(const QString &kFile, bool useModel);

    // Appends an empty file, never saved, with the three header lines, and
    // gives its key.
    Result<QString> createNewFile();

private:
    QString templateText(bool useModel) const;
    Result<QString> numberedTune(const QString &kFile, const QString &templateText);
    Result<DetachedNode> makeNewFileNode();
    Status addNewFileGroups(LibraryNode *file);

    Library &m_library;
    FileSaving &m_saving;
};
