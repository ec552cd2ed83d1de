#include "app/toolprocessgroup.h"

#include <QProcess>

#include <signal.h>
#include <unistd.h>

void runInOwnProcessGroup(QProcess &process)
{
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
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
