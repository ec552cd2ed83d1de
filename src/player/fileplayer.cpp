/*
 * Drives a run through the current file's tunes. mnu_PlayFile_Click finds the file's tune list and
 * a starting tune, then starts the run. Each tm_nextTune_Timer call moves m_tuneKey on to the next
 * playable tune round the file, and presses Stop when none is left. The place in the file is kept
 * as a key and looked up again in the store each time, so a tune removed while playing ends the
 * round instead of leaving a stale node.
 */
#include "player/fileplayer.h"

#include "app/general.h"
#include "app/inifile.h"
#include "library/nodestore.h"
#include "library/tunefiltermarks.h"
#include "platform/numbers.h"
#include "player/playercontroller.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
constexpr int kQuickScanUnits = 6000;

// [Player] nbRepeat counts how often each tune is heard.
int repetitionsAfterFirstPlay()
{
    const QString times = gIni ? gIni->getValue(u"Player"_s, u"nbRepeat"_s, u"1"_s) : u"1"_s;
    // Val reads the setting's number and roundHalfEven rounds it: a setting of 3 gives 2 plays
    // after the first, and 1 or less gives 0.
    return std::max(0, int(roundHalfEven(Val(times))) - 1);
}

const LibraryNode *nextRound(const LibraryNode *tune)
{
    // Wraps from the last sibling back to the first, so a walk through a file never ends on its
    // own; playableFrom stops it.
    return tune->next() ? tune->next() : tune->firstSibling();
}
} // namespace

FilePlayer::FilePlayer(const NodeStore &store, PlayerController &player, SelectTune selectTune, QObject *parent)
    : TuneRun(player, parent), m_store(store), m_selectTune(std::move(selectTune))
{
}

void FilePlayer::mnu_PlayFile_Click(int index)
{
    const LibraryNode *file = m_store.node(gKFileCur);
    // Child 1 of the file node holds the tunes. With no file, no tune list or no tune, the method
    // returns before the running run is touched.
    const LibraryNode *body = file ? file->child(1) : nullptr;
    const LibraryNode *first = body ? body->firstChild() : nullptr;
    if (!first)
        return;
    end();
    // Indices outside 0..2 clamp to the nearest mode, so 5 plays a quick scan.
    m_mode = Mode(std::clamp(index, 0, 2));
    const LibraryNode *current = m_store.node(gKTuneCur);
    // The current tune is the start only when it belongs to this file's tune list; otherwise the
    // first tune is.
    const LibraryNode *start = playableFrom(current && current->parent == body ? current : first);
    if (!start)
        return;
    begin(m_mode == Mode::QuickScan ? kQuickScanUnits : 0);
    playTune(start);
}

void FilePlayer::playTune(const LibraryNode *tune)
{
    m_tuneKey = tune->key;
    m_selectTune(m_tuneKey);
    // Quick scan plays each tune once; the other modes repeat it as [Player] nbRepeat says.
    playCurrentTune(m_mode == Mode::QuickScan ? 0 : repetitionsAfterFirstPlay());
}

// A tune gone from the file while it played ends the round.
void FilePlayer::tm_nextTune_Timer()
{
    const LibraryNode *played = m_store.node(m_tuneKey);
    const LibraryNode *next = played ? playableFrom(nextRound(played)) : nullptr;
    if (!next) {
        m_player.bt_Midi_Click(PlayerController::StopButton, true);
        return;
    }
    playTune(next);
}

const LibraryNode *FilePlayer::playableFrom(const LibraryNode *tune) const
{
    for (const LibraryNode *candidate = tune; candidate; candidate = nextRound(candidate)) {
        if (plays(*candidate))
            return candidate;
        // Stops after one full lap, when the candidate after this one is where the search began,
        // so a file with no playable tune returns null instead of looping forever.
        if (nextRound(candidate) == tune)
            break;
    }
    return nullptr;
}

bool FilePlayer::plays(const LibraryNode &tune) const
{
    return m_mode != Mode::Filtered || !isFilteredOut(tune);
}
