#pragma once

#include "core/result.h"

#include <QByteArray>

// What a standard MIDI file says about its own timing, read before playing:
// a player knows its length only once it has walked the whole file.
struct SmfInfo
{
    int division = 0;      // ticks per quarter note, as the header gives it
    int lengthTicks = 0;   // the end of the longest track, its end-of-track delta included
};

// Reads the header and walks every track. Fails on bytes that are not a
// standard MIDI file, or whose tracks are cut short or malformed.
Result<SmfInfo> readSmfInfo(const QByteArray &bytes);
// Succeeds when the bytes are a MIDI file as its writer finishes it: read
// as above, with as many tracks as the header names, each closed by its
// end-of-track event. A file cut short fails, also at a chunk's end.
Status checkWholeSmf(const QByteArray &bytes);
