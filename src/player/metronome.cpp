/*
 * Derives the time between ticks from a tempo, and cycles a beat counter through the bar that
 * start sets: beat 1 gets the strong click, every other beat the weak one.
 */
#include "player/metronome.h"

#include "platform/numbers.h"

namespace {
constexpr double kMillisecondsPerMinute = 60000;
} // namespace

int Metronome::intervalMs(int beatsPerMinute, Bar bar)
{
    // At 120 bpm, 60000 / 120 = 500 ms. At 90 bpm, 666.67 rounds to 667, and a one-beat mode
    // halves that to 333.5, which rounds to the even 334.
    const int interval = int(roundHalfEven(kMillisecondsPerMinute / beatsPerMinute));
    const bool oneBeat = bar == Bar::OneBeatLoud || bar == Bar::OneBeatSoft;
    return oneBeat ? int(roundHalfEven(interval / 2.0)) : interval;
}

bool Metronome::isValidTempo(const QString &text)
{
    const double tempo = Val(text);
    return tempo >= kSlowest && tempo <= kFastest;
}

void Metronome::start(Bar bar)
{
    m_beat = 1;
    m_strong = Click::Loud;
    m_weak = Click::Soft;
    switch (bar) {
    case Bar::FourFour:
        m_beatsPerBar = 4;
        break;
    case Bar::TwoFour:
        m_beatsPerBar = 2;
        break;
    case Bar::ThreeFour:
        m_beatsPerBar = 3;
        break;
    case Bar::OneBeatLoud:
        m_beatsPerBar = 2;
        // A one-beat mode is a two-beat bar whose second tick is silent.
        m_weak = Click::None;
        break;
    case Bar::OneBeatSoft:
        m_beatsPerBar = 2;
        m_strong = Click::Soft;
        m_weak = Click::None;
        break;
    }
}

Metronome::Tick Metronome::tick()
{
    // The beat runs from 1 to m_beatsPerBar and then wraps, so in 3/4 the ticks go strong, weak,
    // weak, strong.
    if (m_beat == m_beatsPerBar + 1)
        m_beat = 1;
    const bool first = m_beat == 1;
    ++m_beat;
    return {first ? m_strong : m_weak, first};
}
