#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// How handing something to a desktop helper (xdg-open, xdg-email) ended.
struct DesktopHelperOutcome
{
    enum class Status {
        Handed,        // a program of the desktop has it
        NoProgram,     // the helper is missing, or found no program for it
        Failed,        // the helper or the program it chose failed
    };

    Status status = Status::Handed;
    QString text;   // empty when handed, else why, for an error report

    bool isHanded() const { return status == Status::Handed; }
};

// Told how a helper that was left to run on ended after all.
using DesktopHelperLateEnd = std::function<void(const DesktopHelperOutcome &)>;

// Runs the helper and waits for it, letting windows repaint but taking no
// user input. The xdg helpers exit with 3 when no program can take the
// address. A program started in the foreground keeps the helper running:
// after limitMs it counts as handed over and the helper is left to run on,
// never killed. A busy desktop may also keep the helper searching past
// limitMs before it finds nothing: when the helper left running ends, in
// whatever way, lateEnd is told, from the event loop and never in the middle
// of another wait (WaitInputGuard::callWhenInputFree).
DesktopHelperOutcome runDesktopHelper(const QString &program, const QStringList &arguments, int limitMs,
                                      const DesktopHelperLateEnd &lateEnd = {});
