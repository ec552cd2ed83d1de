#pragma once

#include <QColor>

// The kinds of ABC text the colouring tells apart. The context help reads
// them back to choose its topic, so each kind keeps exactly its look.
enum class AbcStyle : quint8 {
    Note,          // notes, rests, spaces and anything not listed below
    FieldName,     // letter and colon of a field line; also "::"
    FieldValue,    // the rest of a field line
    PartValue,     // the rest of a "P:" line
    Comment,       // comments, the rest of an "r:" line
    Bar,           // bar lines, repeats, endings, tuplet marks
    Bracket,       // inline fields and chords in brackets
    Quoted,        // chord symbols and annotations in double quotes
    Ornament,      // rolls and grace notes
    Directive,     // text starting with "%%"
    Continuation,  // a backslash ending a line
};

struct AbcStyleLook
{
    QColor colour;
    bool bold = false;
    bool italic = false;
};

AbcStyleLook abcStyleLook(AbcStyle style);
