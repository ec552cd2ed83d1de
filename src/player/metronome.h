#pragma once

#include <QString>

// The metronome's beat: which click each tick sounds and when the spot is
// green, for a bar of 4, 2 or 3 beats or one of the two one-beat modes,
// which tick twice a beat with every second tick silent.
class Metronome
{
public:
    enum class Bar { FourFour, TwoFour, ThreeFour, OneBeatLoud, OneBeatSoft };
    enum class Click { Loud, Soft, None };

    struct Tick
    {
        Click click = Click::None;
        bool firstBeat = false;   // the spot is green
    };

    // The lowest and highest tempo, in beats per minute.
    static constexpr int kSlowest = 30;
    static constexpr int kFastest = 400;

    // Milliseconds between ticks: 60000 ÷ the tempo, halves to even, and
    // that halved (halves to even) in the one-beat modes.
    static int intervalMs(int beatsPerMinute, Bar bar);
    // A tempo typed as text is valid when its leading number is within
    // kSlowest..kFastest.
    static bool isValidTempo(const QString &text);

    // The bar starts again on its first beat.
    void start(Bar bar);
    Tick tick();

private:
    int m_beat = 1;            // the beat about to sound, 1 = the first of the bar
    int m_beatsPerBar = 4;
    Click m_strong = Click::Loud;
    Click m_weak = Click::Soft;
};
