/*
 * Normalises a key field's value by squeezing its first run of spaces, rewriting the first match
 * of each mode word into a three-letter mode and adding "maj" after a one- or two-character tonic
 * with no mode. The first word of a normalised key is then looked up in a fixed table of fifteen
 * signatures to give its letters.
 */
#include "texttools/keysignature.h"

#include "app/trimspaces.h"

#include <QRegularExpression>

#include <array>

namespace {

// One signature: its sharp letters ("F…") or flat letters ("B…"), and the key with that signature
// in each of seven modes.
struct KeyRow
{
    const char *letters;
    std::array<const char *, 7> keys;   // major, minor, mixolydian, dorian, phrygian, lydian, locrian
};

// Rows run from seven sharps down to none, then on to seven flats.
const std::array<KeyRow, 15> kKeyTable = {{
    {"FCGDAEB", {"C#maj", "A#min", "G#mix", "D#dor", "E#phr", "F#lyd", "B#loc"}},
    {"FCGDAE", {"F#maj", "D#min", "C#mix", "G#dor", "A#phr", "Blyd", "E#loc"}},
    {"FCGDA", {"Bmaj", "G#min", "F#mix", "C#dor", "D#phr", "Elyd", "A#loc"}},
    {"FCGD", {"Emaj", "C#min", "Bmix", "F#dor", "G#phr", "Alyd", "D#loc"}},
    {"FCG", {"Amaj", "F#min", "Emix", "Bdor", "C#phr", "Dlyd", "G#loc"}},
    {"FC", {"Dmaj", "Bmin", "Amix", "Edor", "F#phr", "Glyd", "C#loc"}},
    {"F", {"Gmaj", "Emin", "Dmix", "Ador", "Bphr", "Clyd", "F#loc"}},
    {"", {"Cmaj", "Amin", "Gmix", "Ddor", "Ephr", "Flyd", "Bloc"}},
    {"B", {"Fmaj", "Dmin", "Cmix", "Gdor", "Aphr", "Bblyd", "Eloc"}},
    {"BE", {"Bbmaj", "Gmin", "Fmix", "Cdor", "Dphr", "Eblyd", "Aloc"}},
    {"BEA", {"Ebmaj", "Cmin", "Bbmix", "Fdor", "Gphr", "Ablyd", "Dloc"}},
    {"BEAD", {"Abmaj", "Fmin", "Ebmix", "Bbdor", "Cphr", "Dblyd", "Gloc"}},
    {"BEADG", {"Dbmaj", "Bbmin", "Abmix", "Ebdor", "Fphr", "Gblyd", "Cloc"}},
    {"BEADGC", {"Gbmaj", "Ebmin", "Dbmix", "Abdor", "Bbphr", "Cblyd", "Floc"}},
    {"BEADGCF", {"Cbmaj", "Abmin", "Gbmix", "Dbdor", "Ebphr", "Fblyd", "Bbloc"}},
}};

// Each pattern replaces its first match only, in this order.
struct ModeWord
{
    const char *pattern;
    const char *mode;
};

// Each pattern takes the blanks before its word, so "D Dorian" becomes "Ddor". The bare " *m\b" is
// tried last in its pattern, so "Am" reads as "Amin", while "Bmaj" does not match it, since "m" is
// followed by a letter.
constexpr std::array kModeWords = {
    ModeWord{R"( *dor\w*\b)", "dor"},
    ModeWord{R"( *mix\w*\b| *myx\w*\b)", "mix"},
    ModeWord{R"( *phr\w*\b)", "phr"},
    ModeWord{R"( *lyd\w*\b| *lid\w*\b)", "lyd"},
    ModeWord{R"( *loc\w*\b)", "loc"},
    ModeWord{R"( *maj\w*\b| *ion\w*\b)", "maj"},
    ModeWord{R"( *min\w*\b| *aeo\w*\b| *m\b)", "min"},
};

// Only the first match is replaced; with no match the text stays as it was.
void replaceFirst(QString &text, const QRegularExpression &pattern, const QString &by)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (match.hasMatch())
        text.replace(match.capturedStart(), match.capturedLength(), by);
}

const QList<QRegularExpression> &modePatterns()
{
    // Compiled once, on first use, in kModeWords' order, so that index i pairs with kModeWords[i]
    // below.
    static const QList<QRegularExpression> patterns = [] {
        QList<QRegularExpression> list;
        for (const ModeWord &word : kModeWords)
            list.append(QRegularExpression(QString::fromLatin1(word.pattern), QRegularExpression::CaseInsensitiveOption));
        return list;
    }();
    return patterns;
}

} // namespace

QString normaliseKey(const QString &keyValue)
{
    static const QRegularExpression blanks(QStringLiteral(" +"));
    QString key = keyValue;
    // Later runs of spaces stay as they are.
    replaceFirst(key, blanks, QStringLiteral(" "));
    for (qsizetype i = 0; i < modePatterns().size(); ++i)
        replaceFirst(key, modePatterns()[i], QString::fromLatin1(kModeWords[size_t(i)].mode));
    // The added space ends the tonic. A space at index 1 or 2 means a one- or two-character tonic
    // with no mode after it: "G" gives "G " and then "Gmaj", and "Bb clef=treble" gives "Bbmaj
    // clef=treble". An empty value becomes " " and is left alone.
    key += u' ';
    if ((key.size() > 1 && key[1] == u' ') || (key.size() > 2 && key[2] == u' '))
        key.replace(key.indexOf(u' '), 1, QStringLiteral("maj "));
    return trimSpaces(key);
}

std::optional<QString> keySignatureLetters(const QString &normalisedKey)
{
    // The first word is compared exactly, letter case included, with every name in the table:
    // "Cmin clef=bass" finds "Cmin" in row "BEA".
    const QString name = normalisedKey.section(u' ', 0, 0);
    for (const KeyRow &row : kKeyTable) {
        for (const char *key : row.keys) {
            if (name == QLatin1String(key))
                return QString::fromLatin1(row.letters);
        }
    }
    return std::nullopt;
}
