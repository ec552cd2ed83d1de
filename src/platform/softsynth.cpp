#include "platform/softsynth.h"

#include "platform/soundlog.h"

#include <QFileInfo>

#include <fluidsynth.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
constexpr int kChannelsPerSynth = 16;
constexpr int kNullClockFrames = 256;   // about 6 ms a block: finer blocks start notes sooner
constexpr int kMixFrames = 4096;

// Sound servers first: on a desktop they share the device with other
// programs, where ALSA alone may find it taken.
const char *const kSoundDrivers[] = {"pulseaudio", "pipewire", "alsa"};
} // namespace

SoftSynth::AudioOutput SoftSynth::audioOutputFromEnvironment()
{
    return qgetenv("FIDDLECREST_AUDIO") == "null" ? AudioOutput::Null : AudioOutput::Device;
}

QStringList SoftSynth::defaultSoundFonts()
{
    QStringList soundFonts{QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
                           QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2")};
    const QString chosen = qEnvironmentVariable("FIDDLECREST_SOUNDFONT");
    if (!chosen.isEmpty())
        soundFonts.prepend(chosen);
    return soundFonts;
}

SoftSynth::SoftSynth(const Options &options)
    : m_mixLeft(kMixFrames), m_mixRight(kMixFrames)
{
    createSynths();
    startLoadingSoundFont(options.soundFonts);
    openAudio(options.output);
}

SoftSynth::~SoftSynth()
{
    if (m_driver)
        delete_fluid_audio_driver(m_driver);
    m_stopClock = true;
    if (m_nullClock.joinable())
        m_nullClock.join();
    if (m_loader.joinable())
        m_loader.join();
    delete_fluid_synth(m_liveSynth);
    delete_fluid_synth(m_fileSynth);
    delete_fluid_settings(m_settings);
}

void SoftSynth::createSynths()
{
    routeSoundDriverLog();
    m_settings = new_fluid_settings();
    fluid_settings_setint(m_settings, "synth.midi-channels", kChannelsPerSynth);
    // Samples loaded on demand would stall the first notes of a tune.
    fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 0);
    // A player that reset the synth would reset what it does not own.
    fluid_settings_setint(m_settings, "player.reset-synth", 0);
    fluid_settings_getnum(m_settings, "synth.gain", &m_baseGain);
    m_fileSynth = new_fluid_synth(m_settings);
    m_liveSynth = new_fluid_synth(m_settings);
}

void SoftSynth::startLoadingSoundFont(const QStringList &soundFonts)
{
    std::promise<QString> loaded;
    m_loadError = loaded.get_future().share();
    m_loader = std::thread([this, soundFonts, loaded = std::move(loaded)]() mutable {
        const QString error = loadSoundFont(soundFonts);
        m_loaded = error.isEmpty();
        loaded.set_value(error);
    });
}

// Loads the first font that loads into both synths; FluidSynth shares the
// samples of a file loaded twice, so the second load costs little.
QString SoftSynth::loadSoundFont(const QStringList &soundFonts)
{
    if (!m_fileSynth || !m_liveSynth)
        return QStringLiteral("The software synthesizer could not be created.");
    for (const QString &path : soundFonts) {
        if (!QFileInfo(path).isFile())
            continue;
        const QByteArray file = QFile::encodeName(path);
        if (fluid_synth_sfload(m_fileSynth, file.constData(), 1) != FLUID_FAILED
            && fluid_synth_sfload(m_liveSynth, file.constData(), 1) != FLUID_FAILED)
            return {};
    }
    return QStringLiteral("No General MIDI sound font could be loaded (looked for %1).")
        .arg(soundFonts.join(QStringLiteral(", ")));
}

Status SoftSynth::waitUntilReady() const
{
    const QString error = m_loadError.get();
    if (!error.isEmpty())
        return Failure{error};
    return {};
}

void SoftSynth::openAudio(AudioOutput output)
{
    if (output == AudioOutput::Offline || !m_fileSynth || !m_liveSynth)
        return;
    if (output == AudioOutput::Device && openSoundDevice())
        return;
    if (output == AudioOutput::Device) {
        m_audioWarning = QStringLiteral("No sound device could be opened (tried %1): tunes play without sound.")
                             .arg(QStringLiteral("pulseaudio, pipewire, alsa"));
        qCWarning(lcSound).noquote() << m_audioWarning;
    }
    startNullClock();
}

// In callback mode the driver renders through renderForDriver(), under the
// render lock that file players are made and deleted under.
bool SoftSynth::openSoundDevice()
{
    for (const char *driver : kSoundDrivers) {
        fluid_settings_setstr(m_settings, "audio.driver", driver);
        m_driver = new_fluid_audio_driver2(m_settings, &SoftSynth::renderForDriver, this);
        if (m_driver)
            return true;
    }
    return false;
}

int SoftSynth::renderForDriver(void *self, int frames, int, float *[], int outputCount, float *outputs[])
{
    if (outputCount < 2)
        return FLUID_FAILED;
    static_cast<SoftSynth *>(self)->render(outputs[0], outputs[1], frames);
    return FLUID_OK;
}

// FluidSynth's players advance only when the synth renders: without a
// device, a clock renders at the pace of real time and drops the sound.
void SoftSynth::startNullClock()
{
    m_nullClock = std::thread([this] { runNullClock(); });
}

void SoftSynth::runNullClock()
{
    using Clock = std::chrono::steady_clock;
    std::vector<float> left(kNullClockFrames);
    std::vector<float> right(kNullClockFrames);
    int sampleRate = 44100;
    double rate = sampleRate;
    if (fluid_settings_getnum(m_settings, "synth.sample-rate", &rate) == FLUID_OK)
        sampleRate = int(rate);
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(kNullClockFrames) / sampleRate));
    auto next = Clock::now();
    while (!m_stopClock) {
        render(left.data(), right.data(), kNullClockFrames);
        next += period;
        // After a stall (a suspended machine) go on from now instead of racing to catch up.
        if (Clock::now() - next > std::chrono::milliseconds(100))
            next = Clock::now();
        std::this_thread::sleep_until(next);
    }
}

// FluidSynth renders garbage (infinite samples) while a sound font loads
// into it: silence until the font is in.
void SoftSynth::render(float *left, float *right, int frames)
{
    if (!m_fileSynth || !m_liveSynth || !m_loaded) {
        std::fill(left, left + frames, 0.0f);
        std::fill(right, right + frames, 0.0f);
        return;
    }
    std::lock_guard lock(m_renderMutex);
    for (int done = 0; done < frames; done += kMixFrames) {
        const int chunk = std::min(kMixFrames, frames - done);
        renderChunk(left + done, right + done, chunk);
    }
}

void SoftSynth::renderChunk(float *left, float *right, int frames)
{
    fluid_synth_write_float(m_fileSynth, frames, left, 0, 1, right, 0, 1);
    fluid_synth_write_float(m_liveSynth, frames, m_mixLeft.data(), 0, 1, m_mixRight.data(), 0, 1);
    std::transform(left, left + frames, m_mixLeft.cbegin(), left, std::plus<float>());
    std::transform(right, right + frames, m_mixRight.cbegin(), right, std::plus<float>());
}

void SoftSynth::setPlayerGain(double decibels)
{
    if (m_fileSynth)
        fluid_synth_set_gain(m_fileSynth, float(m_baseGain * std::pow(10.0, decibels / 20.0)));
}

fluid_synth_t *SoftSynth::readySynth(int &channel)
{
    if (channel < 0 || channel >= kChannelCount)
        return nullptr;
    if (!m_loaded && !waitUntilReady())
        return nullptr;
    fluid_synth_t *synth = channel < kPlayerChannelCount ? m_fileSynth : m_liveSynth;
    channel %= kChannelsPerSynth;
    return synth;
}

void SoftSynth::noteOn(int channel, int key, int velocity)
{
    if (fluid_synth_t *synth = readySynth(channel))
        fluid_synth_noteon(synth, channel, key, velocity);
}

void SoftSynth::noteOff(int channel, int key)
{
    if (fluid_synth_t *synth = readySynth(channel))
        fluid_synth_noteoff(synth, channel, key);
}

void SoftSynth::programChange(int channel, int program)
{
    if (fluid_synth_t *synth = readySynth(channel))
        fluid_synth_program_change(synth, channel, program);
}

void SoftSynth::bankSelect(int channel, int bank)
{
    if (fluid_synth_t *synth = readySynth(channel))
        fluid_synth_bank_select(synth, channel, bank);
}

void SoftSynth::controlChange(int channel, int controller, int value)
{
    if (fluid_synth_t *synth = readySynth(channel))
        fluid_synth_cc(synth, channel, controller, value);
}

void SoftSynth::pitchBend(int channel, int value)
{
    if (fluid_synth_t *synth = readySynth(channel))
        fluid_synth_pitch_bend(synth, channel, value);
}

void SoftSynth::allNotesOff(int channel)
{
    if (fluid_synth_t *synth = readySynth(channel))
        fluid_synth_all_notes_off(synth, channel);
}

void SoftSynth::allSoundsOff(int channel)
{
    if (fluid_synth_t *synth = readySynth(channel))
        fluid_synth_all_sounds_off(synth, channel);
}
