#include "player/beattimer.h"

#include <algorithm>
#include <chrono>

#include <pthread.h>
#include <sched.h>

namespace {
// The ticker sleeps in short steps so that stop() is never kept waiting
// for a long interval.
constexpr std::chrono::milliseconds kLongestSleep(50);

// A busy machine would otherwise keep the ticker waiting for the processor.
// Most users may not have it; the ticker then runs as any thread does.
void askForRealTimeScheduling()
{
    sched_param priority{};
    priority.sched_priority = sched_get_priority_min(SCHED_FIFO);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority);
}
} // namespace

// The beat counts from the call, not from when the thread gets to run.
void PreciseBeatTimer::start(int intervalMs, Tick tick)
{
    stop();
    m_stopping = false;
    const auto started = std::chrono::steady_clock::now();
    m_thread = std::thread([this, intervalMs, started, tick = std::move(tick)] {
        askForRealTimeScheduling();
        run(started, intervalMs, tick);
    });
}

void PreciseBeatTimer::stop()
{
    if (!m_thread.joinable())
        return;
    m_stopping = true;
    m_thread.join();
}

void PreciseBeatTimer::run(std::chrono::steady_clock::time_point started, int intervalMs, const Tick &tick)
{
    using Clock = std::chrono::steady_clock;
    const Clock::duration interval = std::chrono::milliseconds(intervalMs);
    Clock::time_point next = started + interval;
    while (!m_stopping) {
        const Clock::time_point now = Clock::now();
        if (now < next) {
            std::this_thread::sleep_until(std::min(next, now + kLongestSleep));
            continue;
        }
        tick();
        next += interval;
        // After a stall (a suspended machine) the beat goes on from now
        // rather than catching up in a burst.
        if (Clock::now() > next + interval)
            next = Clock::now() + interval;
    }
}
