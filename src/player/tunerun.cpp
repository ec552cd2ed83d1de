/*
 * Drives a run of tunes through PlayerController. After each tuneEnded it waits 500 ms on
 * tm_nextTune, then lets the subclass play the next tune. The player's ended or a newly started
 * run ends this one.
 */
#include "player/tunerun.h"

#include "player/playercontroller.h"

namespace {
constexpr int kPauseBetweenTunesMs = 500;
} // namespace

TuneRun::TuneRun(PlayerController &player, QObject *parent) : QObject(parent), m_player(player)
{
    tm_nextTune.setSingleShot(true);
    tm_nextTune.setInterval(kPauseBetweenTunesMs);
    connect(&tm_nextTune, &QTimer::timeout, this, [this] {
        // The check keeps a timeout that arrives after end() from moving on to another tune.
        if (m_running)
            tm_nextTune_Timer();
    });
    connect(&m_player, &PlayerController::tuneEnded, this, [this] {
        if (m_running)
            tm_nextTune.start();
    });
    connect(&m_player, &PlayerController::ended, this, &TuneRun::end);
    connect(&m_player, &PlayerController::tuneRunStarted, this, &TuneRun::end);
}

void TuneRun::begin(int scanUnits)
{
    end();
    m_player.untickLoop();
    m_player.followTunes(true, scanUnits);
    // This is set last because followTunes(true) emits tuneRunStarted, which calls end() on every
    // run, this one included. This run is still not marked running then, so it does not stop
    // itself.
    m_running = true;
}

void TuneRun::playCurrentTune(int repeats)
{
    m_player.setRepeatCount(repeats);
    m_player.playFromStart();
    if (m_running && !m_player.hasPerformance())
        end();
}

void TuneRun::end()
{
    tm_nextTune.stop();
    if (!m_running)
        return;
    m_running = false;
    m_player.followTunes(false);
    m_player.setRepeatCount(0);
}
