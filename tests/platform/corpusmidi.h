#pragma once

#include <QByteArray>
#include <QString>

// abc2midi's MIDI file of one tune of a corpus file (a path inside the
// corpus), made in a temporary folder; empty when abc2midi made none.
QByteArray corpusTuneMidi(const QString &abcFile, int tuneNumber);
