#pragma once

#include "editor/abclineclassifier.h"

#include <QString>

// What a line is to the chord generator (ClassifyAbcLine's line types).
enum class ChordLineType {
    Empty, ExtField, Rem, RemField, Key, UnitLength, Meter, PartField, Voice, PropField, Music,
    Continuation,   // "+:", or a line after a field ending with "\": no chords, left as it is
    Block,          // inside a %%begin… block: no chords, left as it is
    Text,           // free text after a tune or in its header: no chords, left as it is
};

// The running field values, carried from line to line and tune to tune.
struct ChordContext
{
    QString key = QStringLiteral("C");
    QString meter = QStringLiteral("none");
    QString unitLength = QStringLiteral("1/8");
};

// The type of a trimmed line of the given kind (the editor's line
// classifier); a key, meter or unit-length field replaces its running value.
ChordLineType ClassifyAbcLine(const QString &line, AbcLineKind kind, ChordContext &context);

// The line without its chord symbols (quoted texts that are not annotations
// beginning with ^ _ < > @, nor a variant ending's text after "["), with
// double blanks outside quoted texts made single.
QString withoutChordSymbols(const QString &line);

// The line with every annotation, inline field, decoration and grace group,
// the ratio of each tuplet marker ("(3:2:3" keeps "(3") and the trailing
// comment overwritten by blanks of the same length: what is left of the
// line holds no "|" or ":" but those of its bar lines.
QString maskedForBars(const QString &line);

struct AddedChords
{
    QString text;
    bool keyNotHandled = false;   // some line's mode is none of the seven: warn once
};

// AddChords: a chord on every bar (or two, at its start and second half) of
// every music line of the text (CR LF line ends), inserted from the last bar
// to the first. Only lines that get chords lose their old chord symbols;
// the lines of %%begin blocks, a field's continuations and free text (after
// the empty line that ends a tune, or a header line before K: that is no
// field) are left as they are, every other line is trimmed. The number and
// order of the lines never change.
AddedChords AddChords(const QString &text, bool twoPerBar);
