/*
 * Trims the hand-off text and keeps it only when it names an existing regular file.
 */
#include "mainwindow/handoffpath.h"

#include <QFileInfo>

std::optional<QString> handOffPath(const QString &text)
{
    const QString path = text.trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}
