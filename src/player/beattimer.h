#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// What drives the metronome: a tick every interval, behind an interface so
// that tests tick by hand.
class BeatTimer
{
public:
    using Tick = std::function<void()>;

    virtual ~BeatTimer() = default;

    // The first tick comes one interval after the start; a running timer
    // starts again.
    virtual void start(int intervalMs, Tick tick) = 0;
    // No tick runs once stop() has returned.
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Ticks on a thread of its own at start + n × interval of the steady clock,
// so that no tick waits for the windows and no delay adds up. The tick runs
// on that thread.
class PreciseBeatTimer : public BeatTimer
{
public:
    ~PreciseBeatTimer() override { stop(); }

    void start(int intervalMs, Tick tick) override;
    void stop() override;
    bool isActive() const override { return m_thread.joinable(); }

private:
    void run(std::chrono::steady_clock::time_point started, int intervalMs, const Tick &tick);

    std::thread m_thread;
    std::atomic<bool> m_stopping = false;
};
