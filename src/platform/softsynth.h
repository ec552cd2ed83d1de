#pragma once

#include "core/result.h"
#include "platform/synthsink.h"

#include <QString>
#include <QStringList>

#include <fluidsynth/types.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

// The one software synthesizer of the run, with Debian's General MIDI
// sound font and one audio output. It offers 32 channels: 0-15 for the MIDI
// file player alone, 16-31 for the live outputs (drone, on-screen keyboard,
// metronome); channel 25 (the live outputs' channel 9) plays the drum kit,
// bank 128.
//
// Behind the 32 channels are two FluidSynth synths of 16 channels sharing
// one sound font and one output: FluidSynth 2.3.1's file player writes past
// its own memory on a synth of more than 16 channels, and with a synth of
// their own the file channels get a gain and resets that never reach the
// live ones.
class SoftSynth : public SynthSink
{
public:
    enum class AudioOutput {
        Device,    // the first sound device that opens; the null clock when none does
        Null,      // no device: a clock renders in real time and discards the sound
        Offline,   // no clock: the caller renders with render(), as fast as it likes
    };

    struct Options
    {
        AudioOutput output = audioOutputFromEnvironment();
        QStringList soundFonts = defaultSoundFonts();   // the first that loads is used
    };

    // Null when FIDDLECREST_AUDIO is "null" (tests, machines without sound), else Device.
    static AudioOutput audioOutputFromEnvironment();
    // Debian's General MIDI fonts, after the one FIDDLECREST_SOUNDFONT names.
    static QStringList defaultSoundFonts();

    // Opens the audio output and starts loading the sound font in the background.
    SoftSynth() : SoftSynth(Options()) {}
    explicit SoftSynth(const Options &options);
    ~SoftSynth() override;

    SoftSynth(const SoftSynth &) = delete;
    SoftSynth &operator=(const SoftSynth &) = delete;

    // Empty while a sound device plays; otherwise why nothing is heard, for
    // the program to show once.
    QString audioWarning() const { return m_audioWarning; }

    // Waits until the sound font has loaded; fails when none could be.
    Status waitUntilReady() const override;

    // The gain of the file player's channels against the live ones', in decibels.
    void setPlayerGain(double decibels);

    // Renders the next frames of both synths, mixed; the players advance by
    // the rendered time. Only for the Offline output: the others render on
    // their own thread.
    void render(float *left, float *right, int frames);

    // The FluidSynth synth behind channels 0-15, on which file players run.
    fluid_synth_t *fileSynth() const { return m_fileSynth; }

    // No audio is rendered while the returned lock is held: file players are
    // made and deleted under it, so the audio thread never runs a player
    // that is being freed.
    std::unique_lock<std::mutex> pauseRendering() { return std::unique_lock(m_renderMutex); }

    void noteOn(int channel, int key, int velocity) override;
    void noteOff(int channel, int key) override;
    void programChange(int channel, int program) override;
    void bankSelect(int channel, int bank) override;
    void controlChange(int channel, int controller, int value) override;
    void pitchBend(int channel, int value) override;
    void allNotesOff(int channel) override;
    void allSoundsOff(int channel) override;

private:
    static int renderForDriver(void *self, int frames, int effectCount, float *effects[],
                               int outputCount, float *outputs[]);

    void createSynths();
    void startLoadingSoundFont(const QStringList &soundFonts);
    QString loadSoundFont(const QStringList &soundFonts);
    void openAudio(AudioOutput output);
    bool openSoundDevice();
    void startNullClock();
    void runNullClock();
    void renderChunk(float *left, float *right, int frames);
    // The synth and its own channel for one of the 32 channels; null when
    // the channel does not exist or the sound font is not there.
    fluid_synth_t *readySynth(int &channel);

    fluid_settings_t *m_settings = nullptr;
    fluid_synth_t *m_fileSynth = nullptr;
    fluid_synth_t *m_liveSynth = nullptr;
    fluid_audio_driver_t *m_driver = nullptr;
    double m_baseGain = 0.2;
    QString m_audioWarning;

    std::thread m_loader;
    std::shared_future<QString> m_loadError;   // empty when the sound font loaded
    std::atomic<bool> m_loaded = false;

    std::mutex m_renderMutex;
    std::vector<float> m_mixLeft;
    std::vector<float> m_mixRight;

    std::thread m_nullClock;
    std::atomic<bool> m_stopClock = false;
};
