#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// The on-screen keyboard: 48 keys, MIDI notes 48 to 95, placed in twips
// from the two model keys 48 (white) and 49 (black).
namespace KeyboardLayout {

constexpr int kFirstNote = 48;
constexpr int kLastNote = 95;
constexpr int kKeyCount = kLastNote - kFirstNote + 1;

bool isBlackKey(int note);

constexpr int kKeysTop = 420;

// The place of every key, index 0 for note 48, the keys' tops at top. Black
// keys are centred on the boundary of the white keys beside them; key 49
// keeps its model place.
QList<QRect> keyRects(int top = kKeysTop);

// A key's caption: the note name under 19 blanks (white) or 17 (black), so
// it stands at the foot of the key.
QString keyCaption(int note, const QString &noteName);

// The 50 notes of each drone voice: "_B,", " B," and the keys' ABC names,
// each with a leading blank unless it starts with an accidental.
QStringList droneNoteEntries();

} // namespace KeyboardLayout
