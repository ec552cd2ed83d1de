#pragma once

#include "editor/abcstyle.h"

#include <QList>
#include <QStringList>
#include <QStringView>

struct AbcStyleRun
{
    qsizetype start = 0;
    qsizetype length = 0;
    AbcStyle style = AbcStyle::Note;

    friend bool operator==(const AbcStyleRun &, const AbcStyleRun &) = default;
};

// Styles one line of ABC text, given without its line end. No ABC element
// runs past its line, so a line's styles depend on its own text alone.
//
// The elements are found left to right without overlap; at each position
// the first that fits wins, in this order: a field line (a letter and a
// colon at the line start), "[1", "[2", "|1", ":|2", "::", ":||:", ":|:",
// "|:", ":|", "[|", "|]", "|", "~", "[" with a non-digit up to the next
// "]", "{" up to the next "}", a double-quoted text, "(" with a digit 2 to
// 8, a backslash ending the line, and "%" to the line end. Each element is
// styled by its first two characters; all else is a note.
//
// Returns runs covering the whole line in order, neighbours of one style
// merged; none for an empty line.
QList<AbcStyleRun> classifyAbcLine(QStringView line);

// The style of the character at index; Note outside the line.
AbcStyle abcStyleAt(QStringView line, qsizetype index);

// What a whole line is, for the tools that rewrite music and nothing else.
enum class AbcLineKind {
    Empty,         // nothing but blanks and tabs
    Directive,     // "%%…", a block's opening and closing lines too
    Comment,       // "%…"
    Field,         // a field line
    Continuation,  // continues the field before it: "+:", or a line after a field ending with "\"
    Block,         // between "%%begin<name>" and its "%%end<name>": PostScript, text, SVG…
    Music,         // everything else: notes, bar lines, "|:" or "::" at the start
    Text,          // free text: no music, field or continuation, whatever it holds
};

// The kind of each line, leading blanks and tabs aside; blocks, a field's
// continuations and the places of lines in their tunes are those the
// library finds (blockLinesOf, FieldContinuations, tunePlacesOf), a block's
// opening and closing lines being directives. Free text is what follows the
// empty line that ends a tune, up to the next X: line, and a line of a
// tune's header that is no field before its K: line: abcm2ps reads neither
// as music. Comments, directives and blocks there keep their kinds.
QList<AbcLineKind> abcLineKinds(const QStringList &lines);
