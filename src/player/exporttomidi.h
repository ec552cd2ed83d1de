#pragma once

#include <QString>

// Writes a tune key, a file key or ABC text as a MIDI file, at outFile or
// where the user chooses; gives the message for the score pane, empty when
// there is none.
QString ExportToMidi(const QString &source, const QString &outFile);
