/*
 * Keeps the one synth as a function-local static, built on first call.
 */
#include "player/playbacksynth.h"

#include "platform/softsynth.h"

SoftSynth &playbackSynth()
{
    static SoftSynth synth;
    return synth;
}
