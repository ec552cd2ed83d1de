/*
 * Builds the command that opens a terminal running one fixed script, and starts it detached.
 * consoleCommand checks the index and looks for a terminal; mnu_shellConsole_Click passes on
 * either failure, or a failed start, as a Failure.
 */
#include "texttools/toolsconsole.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <array>

namespace {

// Fixed command lines: nothing from the settings or the user reaches the shell.
constexpr std::array<const char *, 4> kConsoleScripts = {
    "abc2midi; exec \"${SHELL:-sh}\"",
    "abcm2ps; exec \"${SHELL:-sh}\"",
    "abc2abc; exec \"${SHELL:-sh}\"",
    "midi2abc; exec \"${SHELL:-sh}\"",
};

// x-terminal-emulator is tried before xterm; the result is empty when neither is on PATH.
QString terminalProgram()
{
    for (const QString &name : {QStringLiteral("x-terminal-emulator"), QStringLiteral("xterm")}) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location does not exist.
    return QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

Result<ConsoleCommand> consoleCommand(int index)
{
    if (index < 0 || index >= int(kConsoleScripts.size()))
        return Failure{QStringLiteral("No console has the number %1.").arg(index)};
    const QString terminal = terminalProgram();
    if (terminal.isEmpty())
        return Failure{QStringLiteral("No terminal program (x-terminal-emulator or xterm) was found.")};
    // sh runs the program without arguments, then exec replaces that sh with the user's shell, or
    // sh, so the window stays open.
    return ConsoleCommand{terminal,
                          {QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"),
                           QString::fromLatin1(kConsoleScripts[size_t(index)])},
                          documentsFolder()};
}

Status mnu_shellConsole_Click(int index)
{
    const Result<ConsoleCommand> command = consoleCommand(index);
    if (!command)
        return Failure{command.error()};
    if (!QProcess::startDetached(command->program, command->arguments, command->workingDirectory))
        return Failure{QStringLiteral("The terminal %1 could not be started.")
                           .arg(QDir::toNativeSeparators(command->program))};
    return {};
}
