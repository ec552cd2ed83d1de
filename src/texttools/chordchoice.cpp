/*
 * Turns each bar's key and notes into chord names in a grid with one row per bar. ChooseChords
 * splits the first word of the key into a tonic and a three-letter mode. modeScale builds that
 * mode's seven degree letters and chords from the mode table, and pick passes them to the mode's
 * picker along with the bar's upper-cased notes and the chord before the cell. Cells are filled
 * row by row, the start before the second half, so previousChord always reads a cell that has
 * already been decided. A mode outside the table replaces the whole grid with the single-cell
 * marker.
 */
#include "texttools/chordchoice.h"

#include "texttools/chordpickers.h"

#include <array>

namespace {

// Indexed by semitones above C. A tonic in a mode's sharp list spells its scale from the first
// table; a tonic in its flat list spells it from the second.
constexpr std::array<const char *, 12> kSharpNames = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr std::array<const char *, 12> kFlatNames = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};

// A degree the note-name tables cannot spell: its letter and chord name.
struct SpelledDegree
{
    const char *tonic;
    int degree;
    char letter;
    const char *chord;
};

// One mode's scale: semitone offsets and chord suffixes for degrees 1 to 7, the tonics it takes,
// and the degrees that the name tables cannot spell on certain tonics.
struct Mode
{
    const char *name;
    std::array<int, 7> offsets;
    std::array<const char *, 7> suffixes;
    std::array<const char *, 8> sharpTonics;   // null after the last
    std::array<const char *, 7> flatTonics;
    std::array<SpelledDegree, 6> spelled;      // null tonic after the last
};

// Worked row: D in "maj" is a sharp tonic at index 2. The offsets give indices 2,4,6,7,9,11,1, so
// the letters are D E F G A B C and the chords D Em F#m G A Bm C#dim. In F# major, degree 7 lands
// on index 5, which the table spells F; its spelled entry turns that into letter E and chord
// E#dim.
const std::array<Mode, 7> kModes = {{
    {"maj", {0, 2, 4, 5, 7, 9, 11}, {"", "m", "m", "", "", "m", "dim"},
     {"C", "G", "D", "A", "E", "B", "F#", "C#"}, {"F", "Bb", "Eb", "Ab", "Db", "Gb", "Cb"},
     {{{"F#", 7, 'E', "E#dim"}, {"C#", 3, 'E', "E#m"}, {"C#", 7, 'B', "B#dim"}, {"Gb", 4, 'C', "Cb"},
       {"Cb", 1, 'C', "Cb"}, {"Cb", 4, 'F', "Fb"}}}},
    {"min", {0, 2, 3, 5, 7, 8, 10}, {"m", "dim", "", "", "m", "", ""},
     {"A", "E", "B", "F#", "C#", "G#", "D#", "A#"}, {"D", "G", "C", "F", "Bb", "Eb", "Ab"},
     {{{"D#", 2, 'E', "E#dim"}, {"A#", 2, 'B', "B#dim"}, {"A#", 5, 'E', "E#m"}, {"Eb", 6, 'C', "Cb"},
       {"Ab", 3, 'C', "Cb"}, {"Ab", 6, 'F', "Fb"}}}},
    {"mix", {0, 2, 4, 5, 7, 9, 10}, {"", "m", "dim", "", "7", "m", ""},
     {"G", "D", "A", "E", "B", "F#", "C#", "G#"}, {"C", "F", "Bb", "Eb", "Ab", "Db", "Gb"},
     {{{"C#", 3, 'E', "E#dim"}, {"G#", 3, 'B', "B#dim"}, {"G#", 6, 'E', "E#m"}, {"Db", 7, 'C', "Cb"},
       {"Gb", 4, 'C', "Cb"}, {"Gb", 7, 'F', "Fb"}}}},
    {"dor", {0, 2, 3, 5, 7, 9, 10}, {"m", "m", "", "", "m", "dim", ""},
     {"D", "A", "E", "B", "F#", "C#", "G#", "D#"}, {"G", "C", "F", "Bb", "Eb", "Ab", "Db"},
     {{{"G#", 6, 'E', "E#dim"}, {"D#", 2, 'E', "E#m"}, {"D#", 6, 'B', "B#dim"}, {"Ab", 3, 'C', "Cb"},
       {"Db", 3, 'F', "Fb"}, {"Db", 7, 'C', "Cb"}}}},
    {"phr", {0, 1, 3, 5, 7, 8, 10}, {"m", "", "", "m", "m", "", "m"},
     {"E", "B", "F#", "C#", "G#", "D#", "A#", "E#"}, {"A", "D", "G", "C", "F", "Bb", "Eb"},
     {{{"A#", 5, 'E', "E#m"}, {"E#", 1, 'E', "E#m"}, {"E#", 5, 'B', "B#m"}, {"Bb", 2, 'C', "Cb"},
       {"Eb", 2, 'F', "Fb"}, {"Eb", 6, 'C', "Cb"}}}},
    {"lyd", {0, 2, 4, 6, 7, 9, 11}, {"", "m", "m", "m", "", "m", "m"},
     {"F", "C", "G", "D", "A", "E", "B", "F#"}, {"Bb", "Eb", "Ab", "Db", "Gb", "Cb", "Fb"},
     {{{"B", 4, 'E', "E#m"}, {"F#", 4, 'B', "B#m"}, {"F#", 7, 'E', "E#m"}, {"Cb", 1, 'C', "Cb"},
       {"Fb", 1, 'F', "Fb"}, {"Fb", 5, 'C', "Cb"}}}},
    {"loc", {0, 1, 3, 5, 6, 8, 10}, {"m", "", "m", "m", "", "", "m"},
     {"B", "F#", "C#", "G#", "D#", "A#", "E#", "B#"}, {"E", "A", "D", "G", "C", "F", "Bb"},
     {{{"E#", 1, 'E', "E#m"}, {"B#", 1, 'B', "B#m"}, {"B#", 4, 'E', "E#m"}, {"F", 5, 'C', "Cb"},
       {"Bb", 2, 'C', "Cb"}, {"Bb", 5, 'F', "Fb"}}}},
}};

// Linear search by exact, case-sensitive name. Any other text gives null, which isChordMode and
// modeScale treat as a mode that is not handled.
const Mode *modeNamed(const QString &name)
{
    for (const Mode &mode : kModes) {
        if (name == QLatin1String(mode.name))
            return &mode;
    }
    return nullptr;
}

// Null entries are skipped.
template<size_t N>
bool holds(const std::array<const char *, N> &names, const QString &name)
{
    for (const char *entry : names) {
        if (entry && name == QLatin1String(entry))
            return true;
    }
    return false;
}

// The index of a tonic among the twelve names; the four the tables cannot
// name take another's: E# that of F, B# of C, Cb of B, Fb of E.
int baseIndex(const QString &tonic, const std::array<const char *, 12> &names)
{
    // Example: Cb with the flat names is read as B and gets index 11.
    const std::pair<const char *, const char *> aliases[] = {{"E#", "F"}, {"B#", "C"}, {"Cb", "B"}, {"Fb", "E"}};
    QString name = tonic;
    for (const auto &[spelled, as] : aliases) {
        if (tonic == QLatin1String(spelled))
            name = QLatin1String(as);
    }
    // A tonic found in neither table falls to index 0. modeScale calls this only after holds has
    // found the tonic in the mode's lists.
    for (size_t i = 0; i < names.size(); ++i) {
        if (name == QLatin1String(names[i]))
            return int(i);
    }
    return 0;
}

// The tokens of each column: the whole bar, or its halves at the mark.
QStringList notesOfColumns(const QString &tokens, bool twoPerBar)
{
    // Upper-cased so that lower-case note letters match the scale letters, which are capitals.
    const QString upper = tokens.toUpper();
    if (!twoPerBar)
        return {upper};
    // Only the first "*" splits the bar: "AB*cd" gives "AB" and "CD". With no mark, the bar gives
    // one part and its second column stays empty.
    const qsizetype mark = upper.indexOf(u'*');
    if (mark < 0)
        return {upper};
    return {upper.left(mark), upper.mid(mark + 1)};
}

QString previousChord(const ChordGrid &grid, int row, int column)
{
    // Row-major order: the cell before column 0 is the last column of the previous row, and the
    // very first cell has no previous chord. A skipped or unset cell gives an empty name.
    if (column > 0)
        return grid.at(row, column - 1);
    return row == 0 ? QString() : grid.at(row - 1, grid.columnCount() - 1);
}

QString pick(const QString &mode, const ModeScale &scale, const QString &notes, const QString &previous)
{
    // Any mode that is none of the six tested here goes to the locrian picker, so callers must
    // check the mode first. The major and dorian pickers take no previous chord.
    if (mode == u"maj")
        return ChordsMaj(scale.letters, scale.chords, notes);
    if (mode == u"dor")
        return ChordsDor(scale.letters, scale.chords, notes);
    if (mode == u"mix")
        return ChordsMix(scale.letters, scale.chords, notes, previous);
    if (mode == u"min")
        return ChordsMin(scale.letters, scale.chords, notes, previous);
    if (mode == u"phr")
        return ChordsPhr(scale.letters, scale.chords, notes, previous);
    if (mode == u"lyd")
        return ChordsLyd(scale.letters, scale.chords, notes, previous);
    return ChordsLoc(scale.letters, scale.chords, notes, previous);
}

} // namespace

ChordGrid ChordGrid::keyNotHandled()
{
    // One row and one column holding "*", which is exactly the shape isKeyNotHandled tests for.
    ChordGrid grid(1, 1);
    grid.set(0, 0, QStringLiteral("*"));
    return grid;
}

bool isChordMode(const QString &mode)
{
    return modeNamed(mode) != nullptr;
}

ModeScale modeScale(const QString &tonic, const QString &mode)
{
    // Returns an empty scale for an unknown mode or for a tonic in neither of its lists; callers
    // test letters for emptiness.
    const Mode *found = modeNamed(mode);
    if (!found)
        return {};
    // The sharp list is checked first, so a tonic listed in both would be spelled with sharps.
    const bool sharps = holds(found->sharpTonics, tonic);
    if (!sharps && !holds(found->flatTonics, tonic))
        return {};
    const std::array<const char *, 12> &names = sharps ? kSharpNames : kFlatNames;
    const int base = baseIndex(tonic, names);
    ModeScale scale;
    for (int d = 0; d < 7; ++d) {
        // Offsets wrap at 12: B at index 11 plus 2 gives 1. The letter is the name's first
        // character, so C# gives C.
        const QString name = QLatin1String(names[size_t((base + found->offsets[size_t(d)]) % 12)]);
        scale.letters.append(name.left(1));
        scale.chords.append(name + QLatin1String(found->suffixes[size_t(d)]));
    }
    // These fix-ups run after the loop and overwrite single degrees, counted from 1. A tonic can
    // have several entries: Cb major replaces degrees 1 and 4 with Cb and Fb.
    for (const SpelledDegree &spelled : found->spelled) {
        if (tonic == QLatin1String(spelled.tonic)) {
            scale.letters[spelled.degree - 1] = QChar(spelled.letter);
            scale.chords[spelled.degree - 1] = QLatin1String(spelled.chord);
        }
    }
    return scale;
}

ChordGrid ChooseChords(const QList<BarRecord> &bars, bool twoPerBar)
{
    // Sized before the loop so that every bar has a row, skipped bars included, and row indices
    // match bar indices.
    ChordGrid grid(int(bars.size()), twoPerBar ? 2 : 1);
    for (int b = 0; b < bars.size(); ++b) {
        const BarRecord &bar = bars[b];
        if (bar.tokens.isEmpty() || bar.shortBar)
            continue;
        // The first word of the key ends in the three-letter mode, so "F#min" gives tonic "F#" and
        // mode "min". A word of three characters or fewer leaves an empty tonic, which modeScale
        // rejects.
        const QString keyWord = bar.key.section(u' ', 0, 0);
        const QString tonic = keyWord.chopped(std::min<qsizetype>(3, keyWord.size()));
        const QString mode = keyWord.right(3);
        const QStringList parts = notesOfColumns(bar.tokens, twoPerBar);
        for (int k = 0; k < parts.size(); ++k) {
            // An empty first half (a mark at the start of the bar) borrows the second half's
            // notes, so column 0 still gets a chord.
            const QString notes = parts[k].isEmpty() && k + 1 < parts.size() ? parts[k + 1] : parts[k];
            if (keyWord.isEmpty())
                continue;
            // Returns at once, discarding chords already chosen for earlier bars.
            if (!isChordMode(mode))
                return ChordGrid::keyNotHandled();
            const ModeScale scale = modeScale(tonic, mode);
            // A tonic the mode does not take leaves the cell empty.
            if (scale.letters.isEmpty())
                continue;
            // The previous chord comes from cells set earlier in this loop, which is why cells
            // must be filled in this order.
            grid.set(b, k, pick(mode, scale, notes, previousChord(grid, b, k)));
        }
    }
    return grid;
}
