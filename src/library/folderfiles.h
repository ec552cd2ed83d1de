#pragma once

#include <QString>
#include <QStringList>

class FileOpener;

// The kinds of files ticked in the open-folder window.
struct FileKinds
{
    bool all = false;
    bool abc = true;
    bool txt = false;
    bool other = false;
    QString otherExtension;   // as typed: "abc", ".abc" and "*.abc" mean the same
};

// The name patterns of the ticked kinds, in the window's order: all files
// alone, else "*.abc", "*.txt", then the other extension. An other kind with
// no extension names the folder itself, which holds no file: its pattern is
// empty.
QStringList folderPatterns(const FileKinds &kinds);

// Names of the folder's regular files that match the pattern, letter case
// aside, sorted by name; a link counts as the file it leads to. Hidden
// files and folders are left out, and subfolders are not searched.
QStringList filesMatching(const QString &folder, const QString &pattern);

struct FolderOpening
{
    QStringList fileKeys;               // of the files opened, in order
    bool somePatternFoundNothing = false;
};

// Opens every file of the folder that a ticked kind matches: no alias
// question, read-only when the file is not writable. Failed .BAK copies are
// left with the opener for its one report.
FolderOpening openFolderFiles(const QString &folder, const FileKinds &kinds, FileOpener &opener);
