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
