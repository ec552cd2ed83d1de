#pragma once

#include <QtGlobal>

#include <optional>

// The tap-tempo meter's reckoning: the tempo of each interval between two
// taps, and the average of each sample window, counted by its seconds.
// Times are seconds of a monotonic clock.
class TapTempo
{
public:
    // The first tap starts the measurement and is not counted; every later
    // tap is counted and gives 6000 ÷ (the interval in hundredths of a
    // second, halves to even), cut to a whole number, or nothing when the
    // interval rounds to no hundredth.
    std::optional<int> tap(double now);
    // One second of the sample window; when the window is full, its average
    // (taps × 60 ÷ window seconds, cut) and a new window begins.
    std::optional<int> second();
    // Ends the measurement: the next tap is a first one again.
    void stop();

    bool isRunning() const { return m_running; }
    void setWindowSeconds(int seconds) { m_windowSeconds = seconds; }
    // The seconds gone in the current window.
    int elapsedSeconds() const { return m_elapsed; }
    int count() const { return int(m_count); }

private:
    bool m_running = false;
    double m_lastTap = 0;
    qint64 m_count = 0;
    int m_windowSeconds = 15;
    int m_elapsed = 0;
};
