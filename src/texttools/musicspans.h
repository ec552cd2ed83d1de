#pragma once

#include <QList>
#include <QStringView>

// A part of a music line that holds no notes: a quoted text (chord symbol or
// annotation), an inline field "[K:D]", a decoration "!trill!" or "+trill+",
// or a grace group "{ag}". Chord groups such as "[ceg]" hold notes and are
// not such parts.
struct MusicSpan
{
    enum class Kind { Quoted, InlineField, Decoration, Grace };

    qsizetype start = 0;
    qsizetype length = 0;
    Kind kind = Kind::Quoted;

    qsizetype end() const { return start + length; }
    friend bool operator==(const MusicSpan &, const MusicSpan &) = default;
};

// The spans of a music line, left to right without overlap: at each place
// the span that opens there runs to its nearest closer, so a "!" inside a
// quoted text or a ":" inside an inline field belongs to that span. An
// opener without its closer opens nothing. decorationMarks: the characters
// that enclose decorations ("!+", or "!" alone).
QList<MusicSpan> musicSpans(QStringView line, QStringView decorationMarks = u"!+");
