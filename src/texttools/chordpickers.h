#pragma once

#include <QString>
#include <QStringList>

// The pickers: each answers one of the seven chords of the scale for the
// notes of a bar or half bar, or nothing. scaleLetters and scaleChords hold
// degrees 1 to 7; notes are upper-cased tokens ("G2 B D2 B"). A degree is
// present when its letter is anywhere in the notes; two rules also look at
// the first note's first character. The minor, phrygian, lydian and locrian
// pickers are one list of rules, read on each mode's own scale.
QString ChordsMaj(const QStringList &scaleLetters, const QStringList &scaleChords, const QString &notes);
QString ChordsDor(const QStringList &scaleLetters, const QStringList &scaleChords, const QString &notes);
QString ChordsMix(const QStringList &scaleLetters, const QStringList &scaleChords, const QString &notes,
                  const QString &prevChord);
QString ChordsMin(const QStringList &scaleLetters, const QStringList &scaleChords, const QString &notes,
                  const QString &prevChord);
QString ChordsPhr(const QStringList &scaleLetters, const QStringList &scaleChords, const QString &notes,
                  const QString &prevChord);
QString ChordsLyd(const QStringList &scaleLetters, const QStringList &scaleChords, const QString &notes,
                  const QString &prevChord);
QString ChordsLoc(const QStringList &scaleLetters, const QStringList &scaleChords, const QString &notes,
                  const QString &prevChord);
