/*
 * Tests normaliseKey, which turns a K: value into its tonic plus a three-letter lower-case mode
 * and keeps any words after the key, and keySignatureLetters, which gives the sharps or flats of a
 * normalised key.
 */
#include "texttools/keysignature.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(KeySignature, KeyFieldsNormaliseToATonicAndAThreeLetterMode)
{
    // Aeolian maps to min and ionian to maj, while values with no mode, such as "none" or "Bloc",
    // stay as they are.
    const std::pair<QString, QString> cases[] = {
        {u"G"_s, u"Gmaj"_s},           {u"F#"_s, u"F#maj"_s},          {u"Am"_s, u"Amin"_s},
        {u"A minor"_s, u"Amin"_s},     {u"D Dorian"_s, u"Ddor"_s},     {u"Ador"_s, u"Ador"_s},
        {u"E aeolian"_s, u"Emin"_s},   {u"C ionian"_s, u"Cmaj"_s},     {u"Dmixolydian"_s, u"Dmix"_s},
        {u"G clef=treble"_s, u"Gmaj clef=treble"_s},                    {u"Bb minor"_s, u"Bbmin"_s},
        {u"A  lydian"_s, u"Alyd"_s},   {u"HP"_s, u"HPmaj"_s},          {u"none"_s, u"none"_s},
        {u"Eb Phrygian"_s, u"Ebphr"_s}, {u"Bloc"_s, u"Bloc"_s},        {u""_s, u""_s},
    };
    for (const auto &[value, normalised] : cases) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_EQ(normaliseKey(value), normalised);
    }
}

TEST(KeySignature, TheKeyTableGivesTheSignature)
{
    // Bb minor gives its five flats in signature order; words after the key, such as clef=bass, do
    // not change the result, and a key with no table row gives nullopt.
    EXPECT_EQ(keySignatureLetters(u"Bbmin"_s), u"BEADG"_s);
    EXPECT_EQ(keySignatureLetters(u"Gmaj clef=bass"_s), u"F"_s);
    EXPECT_EQ(keySignatureLetters(u"Ddor"_s), u""_s);
    EXPECT_EQ(keySignatureLetters(u"C#maj"_s), u"FCGDAEB"_s);
    EXPECT_EQ(keySignatureLetters(u"HPmaj"_s), std::nullopt);
    EXPECT_EQ(keySignatureLetters(u"gmaj"_s), std::nullopt) << "a lower-case tonic is in no row";
}
