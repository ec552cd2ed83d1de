#pragma once

#include <QList>
#include <QString>

// One bar of an ABC music line, as the chord generator sees it. Positions
// are 1-based, in the line as it was passed.
struct BarRecord
{
    QString barText;           // the bar between two bar lines, repeat colons and ending digit still on
    int chordPos = 0;          // where the bar's chord goes; 0: nowhere
    int halfPos = 0;           // where the chord of the bar's second half goes; 0: nowhere
    QString pitches;           // the notes as pitches, one word a note
    QString pitchesKey;        // the same with the key signature applied
    QString tokens;            // notes with lengths, rests and tuplet markers; "*" before the second half
    QString tokensKey;
    QString key;               // the normalised key, "Gmaj clef=bass"
    QString meter;             // "C|" written "2/2", "C" "4/4"
    QString highNote, lowNote, highNoteKey, lowNoteKey;
    QString firstNote, lastNote, firstNoteKey, lastNoteKey;
    QString frequentNotes, frequentNotesKey;
    QString beatNotes, beatNotesKey;   // the first note of each group of notes
    bool repeatStart = false;
    bool repeatEnd = false;
    bool firstEnding = false;
    bool secondEnding = false;
    bool shortBar = false;     // a single token, or a pick-up opening the line
};

// The bars of one music line (quoted chord symbols removed, blanks
// collapsed, trimmed, and every annotation, inline field, decoration, grace
// group, tuplet ratio and comment blanked out: the analysis reads notes, bar
// lines and chord groups only). However many signs a bar line has, it
// divides two bars. A tab is a blank, as abcm2ps and abc2midi read it:
// "|<tab>:" opens a repeat like "|:". A chord position is never inside a bar line or an
// ending's numbers, nor a half position inside a note, past the bar's end or
// between a broken rhythm and a rolled note. key and meter are the running
// field values. openRepeat carries a repeat left open at the end of one
// music line to the next.
QList<BarRecord> AnalyseMusicLine(const QString &line, const QString &key, const QString &meter, bool &openRepeat);

// Every note, rest and tuplet marker of the text as a word: "^c2d/e" gives
// "^c2 d/ e", "(3abc" gives "(3 a b c", "(^^G" gives "^^G"; decoration
// letters H to Y and slur openings go.
QString CleanNote(const QString &text);

// The key's accidentals written into the notes: with the letters "FC", "f"
// becomes "^f", "=f" becomes "f" and "^F" becomes "^^F".
QString ApplyKeySignature(const QString &notes, const QString &signatureLetters);
