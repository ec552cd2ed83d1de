#pragma once

#include "core/result.h"
#include "platform/smfinfo.h"

#include <QByteArray>

#include <fluidsynth/types.h>

#include <atomic>
#include <memory>

class PlaybackRouter;
class SoftSynth;
class SynthSink;

// The player of MIDI files on the synth's channels 0-15. Every Play makes a
// new FluidSynth player for the file, as a new performance would be made;
// tempo, repeats, transposition, volume and instrument carry over to it.
// Call from the user-interface thread only; destroy before the synth.
class MidiTransport
{
public:
    explicit MidiTransport(SoftSynth &synth);
    // The file's messages and the channel resets go to `sink` instead of the
    // synth (a recorder in tests, a stopwatch in benchmarks).
    MidiTransport(SoftSynth &synth, SynthSink &sink);
    ~MidiTransport();

    MidiTransport(const MidiTransport &) = delete;
    MidiTransport &operator=(const MidiTransport &) = delete;

    // Plays a standard MIDI file from its bytes, replacing what plays: the
    // player re-reads its file at every repetition, so it never gets a path
    // that could vanish meanwhile. Waits for the sound font. Fails, leaving
    // nothing playing, on bytes that are not a MIDI file or without a sound font.
    Status play(const QByteArray &midiFile);
    // Silences the tune and forgets it; nothing when nothing plays.
    void stop();
    void pause();
    void resume();
    // Playing: goes on from that tick. Paused: Resume starts there.
    void seek(int tick);

    // Plays this many more times after the first; -1 without end. While a
    // tune plays, the repetitions left after the current one.
    void setRepeats(int repeats);
    // Per cent of the tempo the file gives.
    void setTempoPercent(double percent);
    // Semitones, applied to notes started from now on.
    void setTransposition(int semitones);
    // Hundredths of a decibel, -3000 to 1200, for the file's sound only.
    void setVolume(int hundredthsOfDecibel);
    // Controller 7 on one of the player's channels 0-15.
    void setMixerVolume(int channel, int value);
    // The General MIDI program of channel 0, sent at every Play as well.
    void setInstrument(int program);

    // A tune is loaded: playing, paused or ended but not stopped.
    bool isActive() const { return m_player != nullptr; }
    bool isPaused() const { return m_paused; }
    // The last repetition has reached the end of the tune; its last notes
    // may still ring.
    bool hasPlayedToEnd() const;
    // The tune has played to its end, repetitions included, and its last
    // notes have rung out: FluidSynth holds its end for about two seconds
    // after the last event, and longer while notes still sound.
    bool isDone() const;
    // At most the length, also while the last notes ring out.
    int positionTicks() const;
    int lengthTicks() const { return m_info.lengthTicks; }
    int division() const { return m_info.division; }

private:
    static int routeEvent(void *self, fluid_midi_event_t *event);
    static int countRepetitions(void *self, int tick);

    void createPlayer(const QByteArray &midiFile);
    void discardPlayer();
    void applyLoop(bool beforeStart);
    void applyTempo();

    SoftSynth &m_synth;
    SynthSink &m_sink;
    fluid_player_t *m_player = nullptr;
    std::unique_ptr<PlaybackRouter> m_router;
    SmfInfo m_info;
    bool m_paused = false;
    int m_resumeTick = 0;

    int m_repeats = 0;
    // Counted on the audio thread: a tick below the last one starts a
    // repetition. Seeks set the last tick under the render lock.
    std::atomic<int> m_lastTick = 0;
    std::atomic<int> m_repetitionsLeft = 0;   // after the current play; -1 without end
    double m_tempoPercent = 100.0;
    int m_transposition = 0;
    int m_instrument = 0;
};
