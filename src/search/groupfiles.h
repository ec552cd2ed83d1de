#pragma once

#include "core/result.h"

#include <QList>
#include <QString>
#include <QStringList>

// One line of a group: a file's full path, or the name of a nested group.
struct GroupItem
{
    QString text;
    bool isGroup = false;

    bool operator==(const GroupItem &other) const = default;
};

// Groups of files: one text file each in <gDirUser>/user/grp, named
// <group name>.txt, one item a line in the group's order; a nested group's
// line is "*" and its name. Lines end with CR LF, the last one too.
namespace GroupFiles {

QString folder();
QString pathOf(const QString &name);

// The groups of the folder, sorted: each file's name up to its last "."
// (the whole name when it has none); hidden files are left out.
QStringList names();

QString fileText(const QList<GroupItem> &items);
// The items of a group file's text; lines may end with CR LF, LF or CR.
QList<GroupItem> itemsOf(const QString &text);

// Fails when the file is missing or cannot be read.
Result<QList<GroupItem>> read(const QString &name);
// Writes the whole group through a temporary file, in UTF-8.
Status write(const QString &name, const QList<GroupItem> &items);
// Writes the items under newName, then removes the file of oldName: a
// failed write leaves the old file as it was.
Status rename(const QString &oldName, const QString &newName, const QList<GroupItem> &items);

} // namespace GroupFiles
