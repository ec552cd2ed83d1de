#pragma once

#include <QString>

// The MIDI error box's text: a header line, the context, the return code and
// the program's description of that code, separated by blank lines.
QString midiErrorText(int returnCode, const QString &context);

// Shows the MIDI error box of the drone, the on-screen keyboard and the editor.
void DisplayErrMidi(int rt, const QString &context);
