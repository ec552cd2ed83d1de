#pragma once

#include <QString>

#include <optional>

// The value of a key field normalised to a tonic and a three-letter mode,
// followed by any further words: "G" gives "Gmaj", "Am" and "A minor" give
// "Amin", "D Dorian" "Ddor", "G clef=treble" "Gmaj clef=treble", "HP"
// "HPmaj". An empty value gives an empty text.
QString normaliseKey(const QString &keyValue);

// The letters of the key signature of a normalised key, by its first word,
// in signature order: "FC" for "Dmaj", "BEA" for "Cmin", "" for "Ador".
// Nothing for a key in no row of the table (a lower-case tonic, "HPmaj",
// "nonemaj").
std::optional<QString> keySignatureLetters(const QString &normalisedKey);

// The sharps (positive) or flats (negative) of a key field's signature:
// 1 for "G", "Em" or "Dmix", -5 for "Bb minor"; nothing for a key without
// a signature in the table ("none", "HP", "exp _b").
std::optional<int> keyAccidentals(const QString &keyValue);
