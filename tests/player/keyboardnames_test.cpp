/*
 * Checks the pure naming tables and rules behind the on-screen keyboard: the ABC and Latin names
 * of its 48 keys in each spelling family, the fifteen key-signature rows with their altered
 * letters and families, the chord a held modifier picks, and how a played note is typed under a
 * signature.
 */
#include "player/keyboardnames.h"

#include <gtest/gtest.h>

using namespace KeyboardNames;
using namespace Qt::StringLiterals;

TEST(KeyboardNames, EachFamilyNamesTheKeysWithTheirOctaves)
{
    const struct
    {
        Family family;
        int key;   // 0 for note 48
        const char *abc;
        const char *latin;
    } cases[] = {
        {Family::Naturals, 0, "C,", "Do"},      {Family::Naturals, 3, "_E,", "Mib"},
        {Family::Naturals, 12, "C", "Do"},      {Family::Naturals, 46, "_b'", "Sib"},
        {Family::Naturals, 47, "b'", "Si"},     {Family::Sharps, 15, "^D", "Ré#"},
        {Family::Sharps, 34, "^a", "La#"},      {Family::Flats, 1, "_D,", "Réb"},
        {Family::Flats, 42, "_g'", "Solb"},     {Family::Flats, 32, "_a", "Lab"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.abc);
        EXPECT_EQ(abcNames(c.family).value(c.key), QString::fromUtf8(c.abc));
        EXPECT_EQ(latinNames(c.family).value(c.key), QString::fromUtf8(c.latin));
    }
    EXPECT_EQ(abcNames(Family::Sharps).size(), 48);
    EXPECT_EQ(latinNames(Family::Flats).size(), 48);
}

TEST(KeyboardNames, FifteenKeySignatureRowsWithTheirFamiliesAndLetters)
{
    const QStringList &rows = keySignatureRows();
    ASSERT_EQ(rows.size(), 15);
    EXPECT_EQ(rows[kNoSignatureRow], u"--          C  Am  Gmix  Ddor  Ephr  Flyd  Bloc"_s);
    EXPECT_TRUE(rows[5].endsWith(u"C#loc  Hp"_s));
    // The major key stands in column 12 of every row, the minor in column 15.
    const QStringList majors{"C#", "F#", "B", "E", "A", "D", "G", "C", "F", "Bb", "Eb", "Ab", "Db", "Gb", "Cb"};
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].mid(12, 3).trimmed(), majors[i]);
        EXPECT_TRUE(rows[i].mid(15, 4).trimmed().endsWith(u'm'));
    }
    // The altered letters are taken in order: row 5 has the first two sharps, row 9 the first two
    // flats, rows 0 and 14 all seven.
    EXPECT_EQ(alteredLetters(0), u"FCGDAEB"_s);
    EXPECT_EQ(alteredLetters(5), u"FC"_s);
    EXPECT_EQ(alteredLetters(7), QString());
    EXPECT_EQ(alteredLetters(9), u"BE"_s);
    EXPECT_EQ(alteredLetters(14), u"BEADGCF"_s);
    // Rows 0 and 6 spell with sharps, row 7 with naturals, row 8 with flats.
    EXPECT_EQ(familyOfRow(0), Family::Sharps);
    EXPECT_EQ(familyOfRow(6), Family::Sharps);
    EXPECT_EQ(familyOfRow(7), Family::Naturals);
    EXPECT_EQ(familyOfRow(8), Family::Flats);
}

TEST(KeyboardNames, TheFirstModifierHeldChoosesTheChord)
{
    EXPECT_EQ(chordNotes(60, Qt::NoModifier), QList<int>{60});
    // Ctrl adds 4 and 7 semitones, Shift 3 and 7, Alt 4, 7 and 11; with two held, Ctrl wins over
    // Shift and Shift over Alt.
    EXPECT_EQ(chordNotes(60, Qt::ControlModifier), (QList<int>{60, 64, 67}));
    EXPECT_EQ(chordNotes(60, Qt::ShiftModifier), (QList<int>{60, 63, 67}));
    EXPECT_EQ(chordNotes(60, Qt::AltModifier), (QList<int>{60, 64, 67, 71}));
    EXPECT_EQ(chordNotes(60, Qt::ControlModifier | Qt::ShiftModifier), (QList<int>{60, 64, 67}));
    EXPECT_EQ(chordNotes(60, Qt::ShiftModifier | Qt::AltModifier), (QList<int>{60, 63, 67}));
    EXPECT_EQ(chordNotes(95, Qt::AltModifier), (QList<int>{95, 99, 102, 106}));
}

// The cases of the key-signature positions: the key's note, black or not,
// under the row's spelling.
TEST(KeyboardNames, TypedNotesFollowTheKeySignature)
{
    const struct
    {
        int row;
        int note;
        const char *typed;
    } cases[] = {
        {5, 65, "=F"},  {5, 66, "F"},   {5, 68, "^G"}, {5, 64, "E"},  {5, 48, "=C,"},
        {9, 70, "B"},   {9, 71, "=B"},  {9, 63, "E"},  {9, 83, "=b"},
        {7, 63, "_E"},  {7, 61, "^C"},  {7, 60, "C"},
        {14, 95, "=b'"}, {0, 49, "C,"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.note));
        const QString name = abcNames(familyOfRow(c.row)).value(c.note - 48);
        // A key is black when its note modulo 12 is 1, 3, 6, 8 or 10.
        const bool black = QList<int>{1, 3, 6, 8, 10}.contains(c.note % 12);
        EXPECT_EQ(typedNote(name, black, alteredLetters(c.row)), QString::fromUtf8(c.typed));
    }
}
