#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

// What the on-screen keyboard's 48 keys, MIDI notes 48 to 95, are called,
// which notes a key plays with the modifier keys held, and how a played
// note is typed for the key signature chosen in lst_armure.
namespace KeyboardNames {

enum class Family { Sharps, Naturals, Flats };

// The 48 names of the keys, lowest first: ABC names with their octave marks
// ("^C,", "_e'"), Latin names without ("Do#", "Mib").
QStringList abcNames(Family family);
QStringList latinNames(Family family);

// The 15 rows of lst_armure, seven sharps down to seven flats.
const QStringList &keySignatureRows();
constexpr int kNoSignatureRow = 7;
// Rows 0-6 spell with sharps, 7 with naturals, 8-14 with flats.
Family familyOfRow(int row);
// The letters the row's signature alters ("FC" for two sharps).
QString alteredLetters(int row);

// The key and, the first modifier held deciding, Ctrl: the major chord;
// Shift: the minor chord; Alt: the major seventh chord.
QList<int> chordNotes(int note, Qt::KeyboardModifiers modifiers);

// The text typed for a key named noteName: "=" before a white key whose
// letter the signature alters, a black key's name without its accidental
// when the signature alters its letter, else the name as it is.
QString typedNote(const QString &noteName, bool blackKey, const QString &alteredLetters);

} // namespace KeyboardNames
