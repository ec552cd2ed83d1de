/*
 * Chooses one of a scale's seven chords for the notes of a bar or half bar by reading an ordered
 * list of rules. Notes keeps references to the caller's scale, notes and previous chord, and works
 * out the first note's first character once. answer walks the rules in list order, and the first
 * rule that holds and has a passing choice gives the chord. Each public picker builds a Notes for
 * one call and reads its mode's list; four modes share the minor list.
 */
#include "texttools/chordpickers.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// One answer of a rule: the chord on a degree, when its test holds.
struct Choice
{
    // Always passes unconditionally. PreviousIs compares the previous chord with the scale chord
    // on testDegree. FirstNoteIs compares the first note's first character with that degree's
    // letter.
    enum class Test { Always, PreviousIs, FirstNoteIs };

    Test test = Test::Always;
    int testDegree = 0;
    // The degree whose chord this choice answers; 0 marks an unused slot, which answer skips.
    int chord = 0;
};

// A rule holds when all its degrees are present and, for a first-note rule,
// the first note's first character is the letter of one of its degrees.
// Its choices are read in order; the first whose test holds answers. Degree
// 0 fills the unused places.
struct Rule
{
    // Degrees that must all appear in the notes. Zero entries are ignored, so a rule whose entries
    // are all zero passes this test for any notes.
    std::array<int, 3> present;
    std::array<int, 3> firstNoteOneOf;
    std::array<Choice, 3> choices;
};

using Test = Choice::Test;

constexpr Choice chord(int degree)
{
    return {Test::Always, 0, degree};
}

constexpr Choice ifPrevious(int previous, int degree)
{
    return {Test::PreviousIs, previous, degree};
}

constexpr Choice ifFirstNote(int first, int degree)
{
    return {Test::FirstNoteIs, first, degree};
}

// Order decides the result, with wider rules first. In D major, the notes "D2 FA" hold degrees 1,
// 3 and 5: they fail {1,3,6} for lack of B and answer at {1,3} with degree 1's chord, D.
const std::vector<Rule> kMajorRules = {
    {{1, 3, 6}, {}, {chord(6)}}, {{1, 3}, {}, {chord(1)}},    {{1, 5}, {}, {chord(1)}},
    {{2, 4, 6}, {}, {chord(2)}}, {{4, 6}, {}, {chord(4)}},    {{2, 5, 7}, {}, {chord(5)}},
    {{2, 7}, {}, {chord(5)}},    {{2, 5}, {}, {chord(5)}},    {{3, 5, 7}, {}, {chord(3)}},
    {{5}, {}, {chord(1)}},       {{1}, {}, {chord(1)}},       {{7}, {}, {chord(7)}},
    {{6}, {}, {chord(6)}},       {{4}, {}, {chord(4)}},       {{3}, {}, {chord(3)}},
    {{2}, {}, {chord(2)}},
};

// The rule with no present degrees holds whenever the first note begins with the letter of degree
// 2, 4 or 6. Notes that match none of the rules get an empty answer.
const std::vector<Rule> kDorianRules = {
    {{1, 3, 6}, {}, {chord(6)}}, {{1, 3}, {}, {chord(1)}},    {{1, 5}, {}, {chord(1)}},
    {{2, 4, 6}, {}, {chord(2)}}, {{3, 5, 7}, {}, {chord(3)}}, {{1, 4, 6}, {}, {chord(4)}},
    {{5, 7}, {}, {chord(5)}},    {{2, 4, 7}, {}, {chord(7)}}, {{}, {2, 4, 6}, {chord(2)}},
    {{5}, {}, {chord(1)}},       {{1}, {}, {chord(1)}},       {{4, 7}, {}, {chord(4)}},
};

// {1,3} answers degree 7's chord when the previous chord is degree 7's, and degree 1's otherwise.
// {2,4} answers degree 5's chord after degree 4's, and degree 7's otherwise.
const std::vector<Rule> kMixolydianRules = {
    {{1, 3, 6}, {}, {chord(6)}},
    {{1, 3}, {}, {ifPrevious(7, 7), chord(1)}},
    {{1, 5}, {}, {chord(1)}},
    {{2, 4, 6}, {}, {chord(2)}},
    {{3, 5, 7}, {}, {chord(3)}},
    {{4, 6}, {}, {chord(4)}},
    {{2, 5, 7}, {}, {chord(5)}},
    {{2, 4}, {}, {ifPrevious(4, 5), chord(7)}},
    {{2, 7}, {}, {chord(7)}},
    {{5}, {}, {chord(1)}},
    {{1}, {}, {chord(1)}},
    {{7}, {}, {chord(7)}},
    {{6}, {}, {chord(6)}},
    {{4}, {}, {chord(4)}},
    {{3}, {}, {chord(3)}},
    {{2}, {}, {chord(2)}},
};

// Minor, phrygian, lydian and locrian.
const std::vector<Rule> kMinorRules = {
    {{1, 3, 6}, {}, {chord(6)}},
    {{2, 7}, {}, {ifFirstNote(1, 1), ifPrevious(7, 5), chord(7)}},
    {{1, 3}, {}, {ifPrevious(7, 7), chord(1)}},
    {{1, 5}, {}, {chord(1)}},
    {{2, 4, 6}, {}, {chord(2)}},
    {{3, 5, 7}, {}, {chord(3)}},
    {{4, 5, 6}, {}, {chord(5)}},
    {{4, 6}, {}, {chord(4)}},
    {{2, 5, 7}, {}, {chord(5)}},
    {{2, 4}, {}, {ifPrevious(4, 5), chord(7)}},
    {{3, 5}, {}, {chord(5)}},
    {{5}, {}, {ifPrevious(5, 5), chord(1)}},
    {{1, 7}, {}, {chord(5)}},
    {{1}, {}, {chord(1)}},
    {{7}, {}, {chord(7)}},
    {{3, 4}, {}, {chord(4)}},
    {{3}, {}, {chord(3)}},
    {{4}, {}, {ifPrevious(5, 5), chord(4)}},
    {{6}, {}, {chord(6)}},
    {{2}, {}, {chord(2)}},
};

// The members are references, so a Notes must not outlive the strings it was built from; each
// picker creates and uses one within a single statement.
class Notes
{
public:
    Notes(const QStringList &letters, const QStringList &chords, const QString &notes, const QString &previous)
        : m_letters(letters), m_chords(chords), m_notes(notes), m_previous(previous)
    {
        // The first blank-separated token after trimming. A token that opens with anything other
        // than a letter matches no degree, and empty notes have no first character at all.
        const QString first = notes.trimmed().section(u' ', 0, 0);
        m_firstCharacter = first.isEmpty() ? QString() : first.left(1);
    }

    QString answer(const std::vector<Rule> &rules) const
    {
        // A rule that holds but whose choices all fail lets the next rule be read. Every rule in
        // these lists ends with an unconditional choice, so here the first rule that holds
        // answers.
        for (const Rule &rule : rules) {
            if (!holds(rule))
                continue;
            for (const Choice &choice : rule.choices) {
                if (choice.chord != 0 && passes(choice))
                    return chordOf(choice.chord);
            }
        }
        return {};
    }

private:
    // Degrees count from 1; value() gives an empty string for degree 0 or for one beyond the list.
    QString letterOf(int degree) const { return m_letters.value(degree - 1); }
    QString chordOf(int degree) const { return m_chords.value(degree - 1); }

    bool isPresent(int degree) const
    {
        const QString letter = letterOf(degree);
        // A substring test over the whole note text, so a letter counts in any token. The empty
        // check is needed because every string contains the empty string.
        return !letter.isEmpty() && m_notes.contains(letter);
    }

    bool firstNoteIs(int degree) const { return !m_firstCharacter.isEmpty() && m_firstCharacter == letterOf(degree); }

    bool holds(const Rule &rule) const
    {
        for (int degree : rule.present) {
            if (degree != 0 && !isPresent(degree))
                return false;
        }
        // Only the first slot decides whether the rule has a first-note condition; the lambda then
        // skips zero slots.
        if (rule.firstNoteOneOf[0] == 0)
            return true;
        return std::any_of(rule.firstNoteOneOf.cbegin(), rule.firstNoteOneOf.cend(),
                           [this](int degree) { return degree != 0 && firstNoteIs(degree); });
    }

    bool passes(const Choice &choice) const
    {
        switch (choice.test) {
        case Test::Always:
            return true;
        case Test::PreviousIs:
            // Compares full chord names, suffix included, so "E" does not pass when degree's chord
            // is "Em".
            return m_previous == chordOf(choice.testDegree);
        case Test::FirstNoteIs:
            return firstNoteIs(choice.testDegree);
        }
        return false;
    }

    const QStringList &m_letters;
    const QStringList &m_chords;
    const QString &m_notes;
    const QString &m_previous;
    QString m_firstCharacter;
};

} // namespace

QString ChordsMaj(const QStringList &scaleLetters, const QStringList &scaleChords, const QString &notes)
{
    // The empty previous chord is a temporary that lives until the end of this statement, which
    // covers answer and the reference held in Notes.
    return Notes(scaleLetters, scaleChords, notes, {}).answer(kMajorRules);
}

QString ChordsDor(const QStringList &scaleLetters, const QStringList &scaleChords, const QString &notes)
{
    return Notes(scaleLetters, scaleChords, notes, {}).answer(kDorianRules);
}

QString ChordsMix(const QStringList &scaleLetters, const QStringList &scaleChords, const QString &notes,
                  const QString &prevChord)
{
    return Notes(scaleLetters, scaleChords, notes, prevChord).answer(kMixolydianRules);
}

QString ChordsMin(const QStringList &scaleLetters, const QStringList &scaleChords, const QString &notes,
                  const QString &prevChord)
{
    // In A minor (letters A to G from degree 1), the notes "B2 G" hold {2,7}. Because the first
    // character B is not degree 1's A, the answer is degree 5's chord after degree 7's chord, and
    // degree 7's chord otherwise.
    return Notes(scaleLetters, scaleChords, notes, prevChord).answer(kMinorRules);
}

QString ChordsPhr(const QStringList &scaleLetters, const QStringList &scaleChords, const QString &notes,
                  const QString &prevChord)
{
    // Phrygian, lydian and locrian reuse the minor rules; only the scale passed in differs, so
    // degree numbers refer to each mode's own degrees.
    return ChordsMin(scaleLetters, scaleChords, notes, prevChord);
}

QString ChordsLyd(const QStringList &scaleLetters, const QStringList &scaleChords, const QString &notes,
                  const QString &prevChord)
{
    return ChordsMin(scaleLetters, scaleChords, notes, prevChord);
}

QString ChordsLoc(const QStringList &scaleLetters, const QStringList &scaleChords, const QString &notes,
                  const QString &prevChord)
{
    return ChordsMin(scaleLetters, scaleChords, notes, prevChord);
}
