#pragma once

#include <QObject>
#include <QTimer>

class PlayerController;

// Tunes played one after the other through the player: the run follows the
// player's end of each tune, pauses on tm_nextTune, then plays the next;
// the player's Stop ends it. One run at a time: a run that begins ends any
// other that was going on.
class TuneRun : public QObject
{
    Q_OBJECT

public:
    bool isRunning() const { return m_running; }

    QTimer tm_nextTune;   // 500 ms between two tunes

protected:
    TuneRun(PlayerController &player, QObject *parent);

    // Unticks the loop box and follows the player's tunes; with scanUnits
    // above 0 each tune moves on after that many units.
    void begin(int scanUnits = 0);
    // Plays the tune now current, heard 1 + repeats times; a Play that fails
    // before its engine starts ends the run.
    void playCurrentTune(int repeats);
    void end();

    PlayerController &m_player;

private:
    // The pause after a tune is over.
    virtual void tm_nextTune_Timer() = 0;

    bool m_running = false;
};
