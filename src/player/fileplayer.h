#pragma once

#include "player/tunerun.h"

#include <QString>

#include <functional>

class NodeStore;
struct LibraryNode;

// Plays the tunes of the current file one after the other from the current
// tune, going round to the first after the last, until Stop.
class FilePlayer : public TuneRun
{
    Q_OBJECT

public:
    enum class Mode {
        All,         // every tune
        Filtered,    // the tunes the search filter left
        QuickScan,   // every tune, each for its first 6000 DirectMusic units
    };

    // selectTune shows a tune as a click on it in the tree would.
    using SelectTune = std::function<void(const QString &tuneKey)>;

    FilePlayer(const NodeStore &store, PlayerController &player, SelectTune selectTune, QObject *parent = nullptr);

    // Index 0 all tunes, 1 the filtered ones, 2 quick scan. Nothing happens
    // without a current file or when the file has no tune to play.
    void mnu_PlayFile_Click(int index);

private:
    void playTune(const LibraryNode *tune);
    void tm_nextTune_Timer() override;
    // The first tune from `tune` on, round the file, that the mode plays;
    // null when there is none.
    const LibraryNode *playableFrom(const LibraryNode *tune) const;
    bool plays(const LibraryNode &tune) const;

    const NodeStore &m_store;
    SelectTune m_selectTune;
    Mode m_mode = Mode::All;
    QString m_tuneKey;   // the tune playing; the file player's own place in the file
};
