/*
 * Plays a MIDI file through a FluidSynth player on the file synth, passing its events through a
 * PlaybackRouter to the sink. Each play builds a new player, router and loop count, and stop tears
 * them down. Pause, resume and seek only move the player and keep the tick. The player is changed
 * only with rendering paused, because the audio thread calls routeEvent and countRepetitions as it
 * renders. Settings live in members and are applied to each new player.
 */
#include "platform/miditransport.h"

#include "platform/playbackrouter.h"
#include "platform/playerchannels.h"
#include "platform/softsynth.h"

#include <fluidsynth.h>

#include <algorithm>

namespace {
constexpr int kLowestVolume = -3000;
constexpr int kHighestVolume = 1200;
constexpr int kChannelVolume = 7;
} // namespace

MidiTransport::MidiTransport(SoftSynth &synth) : MidiTransport(synth, synth) {}

MidiTransport::MidiTransport(SoftSynth &synth, SynthSink &sink) : m_synth(synth), m_sink(sink) {}

MidiTransport::~MidiTransport()
{
    stop();
}

Status MidiTransport::play(const QByteArray &midiFile)
{
    stop();
    const Result<SmfInfo> info = readSmfInfo(midiFile);
    // A file that does not parse fails before the wait for the sound font; whatever played before
    // has been stopped either way.
    if (!info)
        return Failure{info.error()};
    const Status ready = m_synth.waitUntilReady();
    if (!ready)
        return ready;
    m_info = *info;
    // Channels are reset before the new player exists, and channel 0 then gets the chosen
    // instrument.
    resetPlayerChannels(m_sink);
    m_sink.programChange(0, m_instrument);
    createPlayer(midiFile);
    fluid_player_play(m_player);
    return {};
}

void MidiTransport::createPlayer(const QByteArray &midiFile)
{
    // The guard holds rendering off until this returns, so the audio thread never sees a player
    // half set up.
    auto renderingPaused = m_synth.pauseRendering();
    m_router = std::make_unique<PlaybackRouter>(m_sink, m_transposition);
    m_player = new_fluid_player(m_synth.fileSynth());
    fluid_player_add_mem(m_player, midiFile.constData(), size_t(midiFile.size()));
    fluid_player_set_playback_callback(m_player, &MidiTransport::routeEvent, this);
    fluid_player_set_tick_callback(m_player, &MidiTransport::countRepetitions, this);
    // Starts at 0, so the first tick of the new play is not taken for a wrap.
    m_lastTick = 0;
    // True because the first play has not started yet, so FluidSynth's count must include it.
    applyLoop(true);
    applyTempo();
}

int MidiTransport::routeEvent(void *self, fluid_midi_event_t *event)
{
    auto *transport = static_cast<MidiTransport *>(self);
    MidiMessage message;
    message.type = fluid_midi_event_get_type(event);
    message.channel = fluid_midi_event_get_channel(event);
    message.data1 = fluid_midi_event_get_key(event);
    message.data2 = fluid_midi_event_get_value(event);
    // The router takes notes and the messages the sink carries; for those it returns true and the
    // event goes no further.
    if (transport->m_router->route(message))
        return FLUID_OK;
    // Pressure and system-exclusive messages go to the synth as they are.
    fluid_midi_event_set_channel(event, message.channel & 0x0F);
    return fluid_synth_handle_midi_event(transport->m_synth.fileSynth(), event);
}

int MidiTransport::countRepetitions(void *self, int tick)
{
    auto *transport = static_cast<MidiTransport *>(self);
    // A tick below the last one means the player went back to the start; with repeats -1 the count
    // stays at -1.
    if (tick < transport->m_lastTick && transport->m_repetitionsLeft > 0)
        --transport->m_repetitionsLeft;
    transport->m_lastTick = tick;
    return FLUID_OK;
}

void MidiTransport::stop()
{
    if (!m_player)
        return;
    discardPlayer();
    // Silenced only after the player is gone, so none of its events can start a note again.
    silencePlayerChannels(m_sink);
    m_paused = false;
    m_resumeTick = 0;
}

void MidiTransport::discardPlayer()
{
    auto renderingPaused = m_synth.pauseRendering();
    delete_fluid_player(m_player);
    m_player = nullptr;
    m_router.reset();
}

// Under the render lock, so that no note of the file slips in after the
// silence.
void MidiTransport::pause()
{
    if (!m_player || m_paused)
        return;
    auto renderingPaused = m_synth.pauseRendering();
    fluid_player_stop(m_player);
    m_resumeTick = fluid_player_get_current_tick(m_player);
    m_paused = true;
    silencePlayerChannels(m_sink);
}

void MidiTransport::resume()
{
    if (!m_player || !m_paused)
        return;
    auto renderingPaused = m_synth.pauseRendering();
    // Set before the seek, so that countRepetitions sees no wrap from the old tick.
    m_lastTick = m_resumeTick;
    fluid_player_seek(m_player, m_resumeTick);
    fluid_player_play(m_player);
    m_paused = false;
}

void MidiTransport::seek(int tick)
{
    if (!m_player)
        return;
    tick = std::clamp(tick, 0, m_info.lengthTicks);
    // While paused, only the resume tick moves, and resume seeks there.
    if (m_paused) {
        m_resumeTick = tick;
        return;
    }
    auto renderingPaused = m_synth.pauseRendering();
    m_lastTick = tick;
    fluid_player_seek(m_player, tick);
    // Notes sounding at the old place would hang otherwise, since their note-offs may lie before
    // the new tick.
    silencePlayerChannels(m_sink);
}

bool MidiTransport::hasPlayedToEnd() const
{
    // The count left must also be 0, or the end of an earlier repetition would count.
    return m_player && !m_paused && m_repetitionsLeft == 0 && positionTicks() >= m_info.lengthTicks;
}

bool MidiTransport::isDone() const
{
    return m_player && !m_paused && fluid_player_get_status(m_player) == FLUID_PLAYER_DONE;
}

int MidiTransport::positionTicks() const
{
    if (!m_player)
        return 0;
    if (m_paused)
        return m_resumeTick;
    // The player's clock runs on past the last event while the last notes
    // ring out; the tune itself has ended there.
    return std::min(fluid_player_get_current_tick(m_player), m_info.lengthTicks);
}

void MidiTransport::setRepeats(int repeats)
{
    m_repeats = std::max(repeats, -1);
    // False: the current play has started, so only the repetitions after it are passed on.
    if (m_player)
        applyLoop(false);
}

// FluidSynth counts the plays still to start, the first one included until
// it has started.
void MidiTransport::applyLoop(bool beforeStart)
{
    // Repeats 2 give 3 plays before the start and 2 after it; -1 stays -1, without end.
    const int plays = m_repeats < 0 ? -1 : m_repeats + (beforeStart ? 1 : 0);
    fluid_player_set_loop(m_player, plays);
    m_repetitionsLeft = m_repeats;
}

void MidiTransport::setTempoPercent(double percent)
{
    m_tempoPercent = percent;
    if (m_player)
        applyTempo();
}

void MidiTransport::applyTempo()
{
    // 150 per cent gives a factor of 1.5 on the file's own tempo.
    fluid_player_set_tempo(m_player, FLUID_PLAYER_TEMPO_INTERNAL, m_tempoPercent / 100.0);
}

void MidiTransport::setTransposition(int semitones)
{
    m_transposition = semitones;
    if (m_router)
        m_router->setTransposition(semitones);
}

void MidiTransport::setVolume(int hundredthsOfDecibel)
{
    // For example, -4000 is clamped to -3000 and set as -30 dB.
    m_synth.setPlayerGain(std::clamp(hundredthsOfDecibel, kLowestVolume, kHighestVolume) / 100.0);
}

void MidiTransport::setMixerVolume(int channel, int value)
{
    if (channel >= 0 && channel < SynthSink::kPlayerChannelCount)
        m_sink.controlChange(channel, kChannelVolume, std::clamp(value, 0, 127));
}

void MidiTransport::setInstrument(int program)
{
    m_instrument = std::clamp(program, 0, 127);
    // Without a player the program is only stored, and play sends it.
    if (m_player)
        m_sink.programChange(0, m_instrument);
}
