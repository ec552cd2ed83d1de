#include "score/gshost/selflimits.h"

#include <algorithm>
#include <csignal>
#include <thread>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kParentGone = 2;
constexpr int kOverProcessorTime = 3;

// A pipe's writing end reports an error once no reader is left.
void watchReplyPipe(int replyDescriptor)
{
    pollfd pipe{replyDescriptor, 0, 0};
    while (poll(&pipe, 1, -1) < 0) {
    }
    _exit(kParentGone);
}

void overProcessorTime(int)
{
    _exit(kOverProcessorTime);
}

rlim_t processorSecondsUsed()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return rlim_t(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec);
}

} // namespace

void endWithParent(int replyDescriptor)
{
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before the signal was asked for.
    if (getppid() != parent)
        _exit(kParentGone);
    std::thread(watchReplyPipe, replyDescriptor).detach();
}

// Only the soft limit moves: an ordinary user can never raise the hard one
// again once lowered.
void limitProcessorTime(int seconds)
{
    std::signal(SIGXCPU, overProcessorTime);
    rlimit limit{};
    getrlimit(RLIMIT_CPU, &limit);
    limit.rlim_cur = seconds > 0 ? processorSecondsUsed() + rlim_t(seconds) : limit.rlim_max;
    if (limit.rlim_max != RLIM_INFINITY)
        limit.rlim_cur = std::min(limit.rlim_cur, limit.rlim_max);
    setrlimit(RLIMIT_CPU, &limit);
}
