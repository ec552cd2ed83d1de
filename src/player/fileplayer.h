#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class NodeStore;
class PlayerController;
struct LibraryNode;

// Plays the tunes of the current file one after the other from the current
// tune, going round to the first after the last, until Stop. It follows the
// player's end of each tune, then waits for the pause timer before the next.
class FilePlayer : public QObject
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
    bool isRunning() const { return m_running; }

    QTimer tm_nextTune;   // 500 ms between two tunes

private:
    void playTune(const LibraryNode *tune);
    void tm_nextTune_Timer();
    void end();
    // The first tune from `tune` on, round the file, that the mode plays;
    // null when there is none.
    const LibraryNode *playableFrom(const LibraryNode *tune) const;
    bool plays(const LibraryNode &tune) const;

    const NodeStore &m_store;
    PlayerController &m_player;
    SelectTune m_selectTune;
    Mode m_mode = Mode::All;
    QString m_tuneKey;   // the tune playing; the file player's own place in the file
    bool m_running = false;
};
