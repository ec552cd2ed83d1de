#pragma once

#include "core/result.h"

#include <QList>
#include <QString>

#include <array>

// One voice of the drone as its panel sets it.
struct DroneVoice
{
    bool on = true;          // chk_drone
    int instrument = 0;      // lst_GMdrone: a General MIDI program
    int notePosition = 0;    // lst_droneNote: 0 to 49
    int volume = 127;        // scr_drone: 0 to 127
};

using DroneVoices = std::array<DroneVoice, 3>;

// What the drone sends: three voices on MIDI channels 15, 14 and 13 of its
// output, each an instrument, a held note and a volume under the master.
namespace Drone {

constexpr int kVoiceCount = 3;
constexpr int kNoteCount = 50;

// The note lists start two notes below C, and MIDI note 36.
int soundingNote(int notePosition, int offset);
// The transposition's leading number, halves to even, less 2 with the pitch switch.
int noteOffset(const QString &transposition, bool pitchDown);
// A voice's volume under the master volume in per cent, halves to even.
int voiceVolume(int masterPercent, int volume);

quint32 volumeMessage(int voice, int masterPercent, int volume);
// Switching on: instrument, note and hold pedal of each voice that is on,
// in voice order; then the volume of all three.
QList<quint32> switchOnMessages(const DroneVoices &voices, int masterPercent, int offset);

} // namespace Drone

// The drone presets: <gDirUser>/user/drone/<name>, four lines a voice: the
// switch, the instrument, the note and the volume, each a whole number
// between blanks.
namespace DronePresets {

QString folder();
Status write(const QString &path, const DroneVoices &voices);

// The numbers of the file, line by line, up to the first line that is not
// a whole number, and what went wrong there or in opening the file.
struct Lines
{
    QList<int> values;
    QString error;
};
Lines read(const QString &path);

} // namespace DronePresets
