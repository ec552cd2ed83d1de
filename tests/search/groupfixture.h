#pragma once

#include "search/groupfiles.h"
#include "testpaths.h"

#include <QString>
#include <QStringList>

// Writes a group file of the group folder by hand, one line each, CR LF ended.
inline void writeGroupFile(const QString &name, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    writeBytes(GroupFiles::pathOf(name), text.toUtf8());
}
