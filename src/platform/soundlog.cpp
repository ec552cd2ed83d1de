/*
 * Routes FluidSynth's and ALSA's messages into the Qt category lcSoundDriver, where they would
 * otherwise go to standard error. fluidSynthMessage maps each FluidSynth level to a Qt severity.
 * alsaMessage formats ALSA's printf-style report and logs it as a warning. routeSoundDriverLog
 * installs both handlers under a once_flag, so later calls do nothing.
 */
#include "platform/soundlog.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

Q_LOGGING_CATEGORY(lcSound, "fiddlecrest.sound")
// QtFatalMsg: no message of it passes unless the rules ask.
Q_LOGGING_CATEGORY(lcSoundDriver, "fiddlecrest.sound.driver", QtFatalMsg)

namespace {

// Longer ALSA text is cut at this size by vsnprintf, which still ends the buffer with a null.
constexpr int kAlsaMessageSize = 1024;

void fluidSynthMessage(int level, const char *message, void *)
{
    switch (level) {
    case FLUID_PANIC:
        qCCritical(lcSoundDriver, "fluidsynth: %s", message);
        break;
    case FLUID_ERR:
    case FLUID_WARN:
        qCWarning(lcSoundDriver, "fluidsynth: %s", message);
        break;
    case FLUID_INFO:
        qCInfo(lcSoundDriver, "fluidsynth: %s", message);
        break;
    default:
        qCDebug(lcSoundDriver, "fluidsynth: %s", message);
        break;
    }
}

// ALSA reports its errors through one handler for the whole process.
void alsaMessage(const char *file, int line, const char *function, int, const char *format, ...)
{
    // The category passes only fatal messages unless the rules enable it, so the formatting is
    // skipped in the usual case.
    if (!lcSoundDriver().isWarningEnabled())
        return;
    char text[kAlsaMessageSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    qCWarning(lcSoundDriver, "ALSA lib %s:%i:(%s) %s", file, line, function, text);
}

} // namespace

void routeSoundDriverLog()
{
    static std::once_flag routed;
    std::call_once(routed, [] {
        // FluidSynth takes a handler per level; FLUID_DBG reaches the default case and logs as
        // debug.
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, fluidSynthMessage, nullptr);
        snd_lib_error_set_handler(alsaMessage);
    });
}
