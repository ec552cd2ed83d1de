/*
 * Builds the names and typed spellings of the on-screen keyboard's keys from three tables, one per
 * family, of twelve pitch classes each. abcNames and latinNames walk keys 0 to 47, taking the
 * class from key % 12 and, for ABC names, the octave mark from key / 12. A key-signature row gives
 * both the family, through familyOfRow, and the altered letters that typedNote checks.
 */
#include "player/keyboardnames.h"

#include <array>

using namespace Qt::StringLiterals;

namespace KeyboardNames {

namespace {
constexpr int kFirstNote = 48;
constexpr int kKeyCount = 48;

// Pitch classes 0 to 11 of each family, without octave.
const std::array<QStringList, 3> kAbcClasses = {
    u"C ^C D ^D E F ^F G ^G A ^A B"_s.split(u' '),
    u"C ^C D _E E F ^F G ^G A _B B"_s.split(u' '),
    u"C _D D _E E F _G G _A A _B B"_s.split(u' '),
};
const std::array<QStringList, 3> kLatinClasses = {
    u"Do Do# Ré Ré# Mi Fa Fa# Sol Sol# La La# Si"_s.split(u' '),
    u"Do Do# Ré Mib Mi Fa Fa# Sol Sol# La Sib Si"_s.split(u' '),
    u"Do Réb Ré Mib Mi Fa Solb Sol Lab La Sib Si"_s.split(u' '),
};

// Octaves from note 48: C, to B, upper case with a comma, then upper case,
// lower case, lower case with an apostrophe.
QString withOctave(const QString &name, int octave)
{
    switch (octave) {
    case 0:
        return name + u',';
    case 1:
        return name;
    case 2:
        return name.toLower();
    default:
        return name.toLower() + u'\'';
    }
}
} // namespace

QStringList abcNames(Family family)
{
    QStringList names;
    for (int key = 0; key < kKeyCount; ++key)
        names << withOctave(kAbcClasses[size_t(family)][key % 12], key / 12);
    return names;
}

QStringList latinNames(Family family)
{
    QStringList names;
    for (int key = 0; key < kKeyCount; ++key)
        names << kLatinClasses[size_t(family)][key % 12];
    return names;
}

const QStringList &keySignatureRows()
{
    static const QStringList rows = {
        u"7#(FCGDAEB) C# A#m G#mix D#Dor E#phr F#lyd B#loc"_s,
        u"6#(FCGDAE)  F# D#m C#mix G#Dor A#phr Blyd  E#loc"_s,
        u"5#(FCGDA)   B  G#m F#mix C#dor D#phr Elyd  A#loc"_s,
        u"4#(FCGD)    E  C#m Bmix  F#dor G#phr Alyd  D#loc"_s,
        u"3#(FCG)     A  F#m Emix  Bdor  C#phr Dlyd  G#loc"_s,
        u"2#(FC)      D  Bm  Amix  Edor  F#phr Glyd  C#loc  Hp"_s,
        u"1#(F)       G  Em  Dmix  Ador  Bphr  Clyd  F#loc"_s,
        u"--          C  Am  Gmix  Ddor  Ephr  Flyd  Bloc"_s,
        u"1b(B)       F  Dm  Cmix  Gdor  Aphr  Bblyd Eloc"_s,
        u"2b(BE)      Bb Gm  Fmix  Cdor  Dphr  Eblyd Aloc"_s,
        u"3b(BEA)     Eb Cm  Bbmix Fdor  Gphr  Ablyd Dloc"_s,
        u"4b(BEAD)    Ab Fm  Ebmix Bbdor Cphr  Dblyd Gloc"_s,
        u"5b(BEADG)   Db Bbm Abmix Ebdor Fphr  Gblyd Cloc"_s,
        u"6b(BEADGC)  Gb Ebm Dbmix Abdor Bbphr Cblyd Floc"_s,
        u"7b(BEADGCF) Cb Abm Gbmix Dbdor Ebphr Fblyd Bbloc"_s,
    };
    return rows;
}

Family familyOfRow(int row)
{
    // A negative row also counts as sharps.
    if (row < kNoSignatureRow)
        return Family::Sharps;
    // Every row above 7 counts as flats, even past the last row.
    return row == kNoSignatureRow ? Family::Naturals : Family::Flats;
}

// The letters stand between the parentheses at the start of the row.
QString alteredLetters(int row)
{
    // A row out of range gives an empty string through value(), and so no letters.
    const QString &text = keySignatureRows().value(row);
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = text.indexOf(u')');
    // Row 1, "6#(FCGDAE)", gives "FCGDAE"; row 7 has no parentheses and gives an empty string.
    return open < 0 || close < open ? QString() : text.mid(open + 1, close - open - 1);
}

QList<int> chordNotes(int note, Qt::KeyboardModifiers modifiers)
{
    // Checked in this order, so Ctrl with Shift held gives the major chord. From note 60, Ctrl
    // gives 60, 64 and 67.
    if (modifiers & Qt::ControlModifier)
        return {note, note + 4, note + 7};
    if (modifiers & Qt::ShiftModifier)
        return {note, note + 3, note + 7};
    if (modifiers & Qt::AltModifier)
        return {note, note + 4, note + 7, note + 11};
    return {note};
}

QString typedNote(const QString &noteName, bool blackKey, const QString &alteredLetters)
{
    // A black key's name starts with its accidental, so its letter is at index 1; a white key's
    // letter is at 0.
    const qsizetype at = blackKey ? 1 : 0;
    // The letter is upper-cased to match the signature's letters. A name too short to hold a
    // letter is returned as it is.
    if (noteName.size() <= at || !alteredLetters.contains(noteName[at].toUpper()))
        return noteName;
    // With F in the signature, black "^F" becomes "F" and white "F" becomes "=F".
    return blackKey ? noteName.mid(1) : u'=' + noteName;
}

} // namespace KeyboardNames
