#pragma once

#include "core/result.h"
#include "core/tooloutcome.h"

#include <QByteArray>
#include <QString>

// The MIDI file an abc2midi run wrote, when it may be used: abc2midi
// exited with 0, which it does for tunes with errors too, and the file is
// a whole MIDI file. abc2midi exits with 1 when it cannot write its file
// to the end, as on a full disk, and leaves it cut. Fails saying why, with
// abc2midi's last message.
Result<QByteArray> readAbc2midiOutput(const ToolOutcome &run, const QString &midiFile);
