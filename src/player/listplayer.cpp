/*
 * Steps through a copy of the entries with m_next, starting in play and going on each time the
 * tune-end timer fires. Entries whose tune showEntry cannot show are skipped.
 */
#include "player/listplayer.h"

#include "player/playercontroller.h"

#include <algorithm>
#include <utility>

ListPlayer::ListPlayer(PlayerController &player, ShowEntry showEntry, QObject *parent)
    : TuneRun(player, parent), m_showEntry(std::move(showEntry))
{
}

void ListPlayer::play(const QList<Entry> &entries)
{
    m_entries = entries;
    m_next = 0;
    begin();
    playNext();
}

void ListPlayer::playNext()
{
    while (m_next < m_entries.size()) {
        // m_next moves past the entry before it plays, so the next timer call goes on after it.
        const Entry &entry = m_entries[m_next++];
        if (!m_showEntry(entry.tuneKey))
            continue;
        // A count of 3 means two more plays after the first.
        playCurrentTune(std::max(0, entry.count - 1));
        return;
    }
    m_player.bt_Midi_Click(PlayerController::StopButton, true);
    end();
}

void ListPlayer::tm_nextTune_Timer()
{
    playNext();
}
