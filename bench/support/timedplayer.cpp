/*
 * Measures the delay from play to first note. FirstNoteStopwatch sits between the transport and
 * the SoftSynth and stamps the time of the first noteOn after start(). TimedPlayer repeats the
 * plays and polls that flag. Each run stops the transport, rearms the stopwatch, starts the clock,
 * and stops again once a note is heard or two seconds pass.
 */
#include "timedplayer.h"

#include <algorithm>
#include <cstdio>
#include <thread>

void FirstNoteStopwatch::noteOn(int channel, int key, int velocity)
{
    if (!m_heard) {
        // The stamp is written before the atomic flag is set, so the polling thread that sees the
        // flag reads a finished stamp.
        m_heardAt = Clock::now();
        m_heard = true;
    }
    m_synth.noteOn(channel, key, velocity);
}

TimedPlayer::TimedPlayer()
{
    if (!m_synth.audioWarning().isEmpty())
        std::printf("%s\n", qPrintable(m_synth.audioWarning()));
}

std::vector<double> TimedPlayer::sortedTimesToFirstNote(int runs, const Play &play)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double milliseconds = timeToFirstNote(play);
        if (milliseconds < 0) {
            std::fprintf(stderr, "no note reached the synth in run %d\n", run + 1);
            // One silent run discards the times of all earlier runs.
            return {};
        }
        times.push_back(milliseconds);
    }
    std::sort(times.begin(), times.end());
    return times;
}

// Negative when no note-on came within two seconds.
double TimedPlayer::timeToFirstNote(const Play &play)
{
    using Clock = FirstNoteStopwatch::Clock;
    // Stopping before rearming keeps notes still coming from a previous play from stamping this
    // run.
    m_transport.stop();
    m_stopwatch.start();
    const Clock::time_point started = Clock::now();
    if (!play(m_transport))
        return -1;
    while (!m_stopwatch.heard() && Clock::now() - started < std::chrono::seconds(2))
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    m_transport.stop();
    if (!m_stopwatch.heard())
        return -1;
    return std::chrono::duration<double, std::milli>(m_stopwatch.heardAt() - started).count();
}
