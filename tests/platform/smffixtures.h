#pragma once

#include <QByteArray>
#include <QList>

// Small standard MIDI files made in the tests themselves.

// A variable-length quantity as MIDI files write delta times and lengths.
QByteArray variableLength(quint32 value);

// A format-1 file (format 0 when there is one track) around the given track
// bodies; each body is a list of events with their delta times.
QByteArray smfFile(int division, const QList<QByteArray> &trackBodies);

// A track body of notes one after the other on channel 0, rising by a
// semitone from key 60, each lasting noteTicks, at the given tempo; it ends
// with the end-of-track event right after the last note-off.
QByteArray scaleTrack(int noteCount, int noteTicks, int microsecondsPerQuarter);
