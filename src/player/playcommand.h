#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QString>

// The player's own working files in user/cache: no score render or export
// writes or deletes them.
struct PlayWorkingFiles
{
    QString abcFile;
    QString midiFile;

    // play.abc and play.mid in <gDirUser>/user/cache.
    static PlayWorkingFiles inCache();
};

// Writes the working text in UTF-8 to the working ABC file, making the cache
// folder when it is missing.
Status writePlayText(const QString &workingText);

// Runs abc2midi (gToolAbc2midi) on the working ABC file, its options
// (gCmdAbc2midi) after it, and returns the new MIDI file's bytes once
// abc2midi has finished it whole. The old MIDI file is deleted before
// abc2midi starts, so a text without a tune never plays the previous one.
// A run without a new file is tried once more, unless abc2midi could not be
// started at all; the failure text is the box's: why the run failed, a
// blank line, <playError>, and abc2midi's first error lines when it printed
// any.
Result<QByteArray> makePlayMidi();

// Deletes both working files; errors are ignored.
void removePlayWorkingFiles();
