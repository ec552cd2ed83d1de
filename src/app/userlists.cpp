/*
 * Lists a folder's files by name through QDir and makes template names by cutting each at its last
 * dot; a folder that does not exist gives an empty list.
 */
#include "app/userlists.h"

#include <QDir>

namespace UserLists {

QString templateName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A name that ends in a dot loses only the dot: "Reel." gives "Reel".
    return dot < 0 ? fileName : fileName.left(dot);
}

QStringList templateNames(const QString &folder)
{
    QStringList names;
    for (const QString &file : fileNames(folder))
        names.append(templateName(file));
    return names;
}

QStringList fileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace UserLists
