/*
 * Sends each click as a single note-on. The drum kit is chosen on the channel only before the
 * first click after construction or after silence.
 */
#include "player/metronomeclicks.h"

#include "platform/synthsink.h"

namespace {
constexpr int kDrumKitBank = 128;
constexpr int kStandardKit = 0;
constexpr int kLoudVelocity = 127;
constexpr int kSoftVelocity = 90;
} // namespace

void MetronomeClicks::play(Metronome::Click click)
{
    if (click == Metronome::Click::None)
        return;
    // m_kitChosen keeps the bank and program from being sent again with every click.
    if (!m_kitChosen) {
        m_synth.bankSelect(kChannel, kDrumKitBank);
        m_synth.programChange(kChannel, kStandardKit);
        m_kitChosen = true;
    }
    const bool loud = click == Metronome::Click::Loud;
    m_synth.noteOn(kChannel, loud ? kLoudKey : kSoftKey, loud ? kLoudVelocity : kSoftVelocity);
}

void MetronomeClicks::silence()
{
    if (!m_kitChosen)
        return;
    m_synth.allNotesOff(kChannel);
    m_synth.allSoundsOff(kChannel);
    // Cleared so that the next click sends the kit again; silence on a channel that never clicked
    // sends nothing.
    m_kitChosen = false;
}
