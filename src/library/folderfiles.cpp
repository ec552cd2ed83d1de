/*
 * Turns the kinds ticked in the open-folder window into name patterns, lists the folder's matching
 * regular files for each pattern, and hands each file to the opener, collecting the keys it
 * returns. Patterns are handled one after another, so a file that two patterns match is passed to
 * the opener once for each pattern.
 */
#include "library/folderfiles.h"

#include "library/fileopener.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString otherPattern(const QString &typed)
{
    // Leading "*." or "." is dropped after trimming, so " *.mus " and ".mus" both give "*.mus".
    // Input "." or "*." leaves nothing and gives an empty pattern, for which filesMatching lists
    // no file.
    QString extension = typed.trimmed();
    if (extension.startsWith(u"*."))
        extension.remove(0, 2);
    else if (extension.startsWith(u'.'))
        extension.remove(0, 1);
    return extension.isEmpty() ? QString() : QStringLiteral("*.") + extension;
}

} // namespace

QStringList folderPatterns(const FileKinds &kinds)
{
    if (kinds.all)
        return {QStringLiteral("*")};
    QStringList patterns;
    if (kinds.abc)
        patterns.append(QStringLiteral("*.abc"));
    if (kinds.txt)
        patterns.append(QStringLiteral("*.txt"));
    if (kinds.other)
        patterns.append(otherPattern(kinds.otherExtension));
    return patterns;
}

QStringList filesMatching(const QString &folder, const QString &pattern)
{
    if (pattern.isEmpty())
        return {};
    // Without QDir::CaseSensitive the name filter ignores letter case.
    // QDir::Files keeps a link to a device or a FIFO, which would be read
    // for ever: only what the link leads to counts.
    QStringList names;
    for (const QFileInfo &entry : QDir(folder).entryInfoList({pattern}, QDir::Files, QDir::Name)) {
        if (entry.isFile())
            names.append(entry.fileName());
    }
    return names;
}

FolderOpening openFolderFiles(const QString &folder, const FileKinds &kinds, FileOpener &opener)
{
    FolderOpening opening;
    for (const QString &pattern : folderPatterns(kinds)) {
        const QStringList names = filesMatching(folder, pattern);
        // A pattern that lists nothing sets the flag, and so does the empty pattern of an other
        // kind with no extension. Later patterns are still searched.
        opening.somePatternFoundNothing |= names.isEmpty();
        for (const QString &name : names) {
            const QString path = QDir(folder).filePath(name);
            // Read-only is judged per file, from its write permission at the moment it is opened.
            const OpenOptions options{.skipAliasQuestion = true, .readOnly = !QFileInfo(path).isWritable()};
            const QString key = opener.openFile(path, options);
            // An empty key means the opener did not open the file, so the file is left out of
            // fileKeys.
            if (!key.isEmpty())
                opening.fileKeys.append(key);
        }
    }
    return opening;
}
