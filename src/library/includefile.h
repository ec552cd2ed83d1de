#pragma once

#include <QString>
#include <QStringList>

// What an include line names, read for the library.
struct IncludeFile
{
    enum class State { Read, Missing, Unreadable, TooManyLines };

    State state = State::Missing;
    QStringList lines;   // Read: the non-empty lines, as written
    QString error;       // Unreadable: why

    // The path that includeLine names: "/..." is absolute, any other name is
    // relative to the folder of containerPath; "\" is read as "/". Empty when
    // the container has no folder (a file never saved).
    static QString pathOf(const QString &containerPath, const QString &includeLine);
    // Only a regular file of at most a few MB is read; a folder, device, FIFO
    // or larger file counts as missing. Reading stops past maxLines non-empty
    // lines: TooManyLines, without lines.
    static IncludeFile read(const QString &path, qsizetype maxLines);
};
