#pragma once

#include <QString>
#include <QStringList>

// One run of an external program: the program's path and its arguments,
// handed to the process as a list, never through a shell.
struct ToolCommand
{
    QString program;
    QStringList arguments;
    QString workingDirectory;  // empty: the program's own current folder
    QString standardOutputFile{};  // empty: the output is kept for the outcome
};

// Splits an option text typed by the user (e.g. " -s0.65 -O ") into
// arguments; double quotes group words with blanks, nothing is expanded.
QStringList splitToolOptions(const QString &optionText);
