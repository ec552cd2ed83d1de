#include "player/exporttomidi.h"

// Filled by the MIDI export.
QString ExportToMidi(const QString &, const QString &)
{
    return {};
}
