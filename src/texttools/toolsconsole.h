#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

// The console of the extras menu (mnu_shellConsole): a terminal that runs
// one of the ABC programs without arguments, so that it shows its usage,
// and stays open for more commands.
struct ConsoleCommand
{
    QString program;           // the terminal emulator's path
    QStringList arguments;
    QString workingDirectory;  // the user's documents folder
};

// The command for index 0 abc2midi, 1 abcm2ps, 2 abc2abc, 3 midi2abc: the
// first of x-terminal-emulator and xterm found on PATH. Fails when there is
// no such terminal or no such index.
Result<ConsoleCommand> consoleCommand(int index);

// Starts the console, detached: it is neither waited for nor ended.
Status mnu_shellConsole_Click(int index);
