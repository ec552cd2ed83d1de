#pragma once

#include <QByteArray>
#include <QString>

// The note events of a standard MIDI file, track by track, as text: time,
// "on" or "off", channel, key and velocity. Empty when it is no MIDI file.
QString noteEvents(const QByteArray &midi);
