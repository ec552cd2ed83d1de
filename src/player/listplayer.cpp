#include "player/listplayer.h"

#include "player/playercontroller.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int kPauseAfterTuneMs = 500;
constexpr int kStopButton = 2;
} // namespace

ListPlayer::ListPlayer(PlayerController &player, ShowEntry showEntry, QObject *parent)
    : QObject(parent), m_player(player), m_showEntry(std::move(showEntry))
{
    tm_nextTune.setSingleShot(true);
    tm_nextTune.setInterval(kPauseAfterTuneMs);
    connect(&tm_nextTune, &QTimer::timeout, this, &ListPlayer::tm_nextTune_Timer);
    connect(&m_player, &PlayerController::tuneEnded, this, [this] {
        if (m_running)
            tm_nextTune.start();
    });
    connect(&m_player, &PlayerController::ended, this, &ListPlayer::end);
}

void ListPlayer::play(const QList<Entry> &entries)
{
    end();
    m_entries = entries;
    m_next = 0;
    m_player.untickLoop();
    m_running = true;
    m_player.followTunes(true);
    playNext();
}

void ListPlayer::playNext()
{
    while (m_next < m_entries.size()) {
        const Entry &entry = m_entries[m_next++];
        if (!m_showEntry(entry.tuneKey))
            continue;
        m_player.setRepeatCount(std::max(0, entry.count - 1));
        m_player.playFromStart();
        // A Play that failed before its engine started leaves nothing to follow.
        if (m_running && !m_player.hasPerformance())
            end();
        return;
    }
    m_player.bt_Midi_Click(kStopButton, true);
    end();
}

void ListPlayer::tm_nextTune_Timer()
{
    if (m_running)
        playNext();
}

void ListPlayer::end()
{
    tm_nextTune.stop();
    if (!m_running)
        return;
    m_running = false;
    m_player.followTunes(false);
    m_player.setRepeatCount(0);
}
