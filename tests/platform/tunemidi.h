#pragma once

#include <QByteArray>
#include <QString>

// abc2midi's MIDI file of one tune of an ABC file, made in a temporary
// folder; empty when abc2midi made none.
QByteArray tuneMidi(const QString &abcFile, int tuneNumber);
