#pragma once

#include <QLoggingCategory>

// The sound output's messages. "fiddlecrest.sound" holds the program's own,
// such as a missing sound device, shown by default; "fiddlecrest.sound.driver"
// what FluidSynth and ALSA say while they probe their drivers, silent unless
// asked for (QT_LOGGING_RULES="fiddlecrest.sound.driver=true").
Q_DECLARE_LOGGING_CATEGORY(lcSound)
Q_DECLARE_LOGGING_CATEGORY(lcSoundDriver)

// Sends FluidSynth's and ALSA's messages to lcSoundDriver instead of
// standard error, once for the run; before FluidSynth makes anything.
void routeSoundDriverLog();
