#include "app/toolprocessgroup.h"

#include <QProcess>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

// The parent-death signal comes when the thread that started the tool ends;
// tools are started from the interface thread, which lives as long as the
// program. The program may have died before the signal was asked for.
void runInOwnProcessGroup(QProcess &process)
{
    const pid_t program = ::getpid();
    process.setChildProcessModifier([program] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != program)
            ::_exit(127);
    });
}

// The group's id is the tool's process id, which stays reserved until the
// tool is reaped below, so the signal cannot reach a stranger.
void killProcessGroup(QProcess &process)
{
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    process.kill();
    process.waitForFinished(-1);
}
