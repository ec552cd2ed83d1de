/*
 * Styles ABC text in two steps. lineStyles walks a line left to right, asks elementLength for the
 * element starting at each position, styles it and jumps past it; characters starting no element
 * stay Note. classifyAbcLine then merges equal neighbours into runs. abcLineKinds works on whole
 * lines, combining the library's block, field-continuation and tune-place results with a prefix
 * test of each line.
 */
#include "editor/abclineclassifier.h"

#include "app/trimspaces.h"
#include "library/abclines.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

using StyleArray = QVarLengthArray<AbcStyle, 256>;

bool isAsciiDigit(QChar c)
{
    // QChar::isDigit also accepts digits of other scripts; only '0' to '9' count here.
    return c >= u'0' && c <= u'9';
}

QChar charAt(QStringView line, qsizetype index)
{
    // Past the end this gives a null QChar, which equals none of the ASCII characters tested, so
    // lookahead needs no bounds check.
    return index < line.size() ? line[index] : QChar();
}

// Length of the element closed by the first `closer` after `searchFrom`,
// or 0 when the line holds none.
qsizetype lengthUpTo(QStringView line, qsizetype start, qsizetype searchFrom, QChar closer)
{
    const qsizetype end = line.indexOf(closer, searchFrom);
    // "{abc}d" from start 0, searching from 1, finds "}" at 4 and gives length 5.
    return end < 0 ? 0 : end - start + 1;
}

qsizetype bracketLength(QStringView line, qsizetype i)
{
    const QChar next = charAt(line, i + 1);
    if (next == u'1' || next == u'2' || next == u'|')
        return 2;
    if (next.isNull() || isAsciiDigit(next))
        return 0;
    // The search starts two characters on, so the character right after "[" cannot close it:
    // "[K:G]" gives 5, while "[]" alone gives 0.
    return lengthUpTo(line, i, i + 2, u']');
}

qsizetype barLength(QStringView line, qsizetype i)
{
    const QChar next = charAt(line, i + 1);
    // "||" is read as two single bars.
    return (next == u'1' || next == u':' || next == u']') ? 2 : 1;
}

qsizetype colonLength(QStringView line, qsizetype i)
{
    const QStringView rest = line.sliced(i);
    // Longer forms are tried before the ":|" they start with, or ":|2", ":||:" and ":|:" would
    // stop after two characters; a lone ":" gives 0.
    for (const char16_t *element : {u":|2", u"::", u":||:", u":|:", u":|"}) {
        if (rest.startsWith(QStringView(element)))
            return QStringView(element).size();
    }
    return 0;
}

// Length of the element starting at i, 0 when none starts there.
qsizetype elementLength(QStringView line, qsizetype i)
{
    const QChar c = line[i];
    // When isAbcFieldLine accepts the line, the whole line becomes one element at position 0.
    if (i == 0 && isAbcFieldLine(line))
        return line.size();
    switch (c.unicode()) {
    case u'[':
        return bracketLength(line, i);
    case u'|':
        return barLength(line, i);
    case u':':
        return colonLength(line, i);
    case u'~':
        return 1;
    case u'{':
        return lengthUpTo(line, i, i + 1, u'}');
    case u'"':
        return lengthUpTo(line, i, i + 1, u'"');
    case u'(': {
        const QChar next = charAt(line, i + 1);
        // "(3" is a tuplet mark of two characters; any other "(" stays a note.
        return (next >= u'2' && next <= u'8') ? 2 : 0;
    }
    case u'\\':
        return i == line.size() - 1 ? 1 : 0;
    case u'%':
        // "%" takes the rest of the line, so nothing after it is scanned.
        return line.size() - i;
    default:
        return 0;
    }
}

void fill(StyleArray &styles, qsizetype from, qsizetype to, AbcStyle style)
{
    std::fill(styles.begin() + from, styles.begin() + to, style);
}

// A field's letter and colon, then its value; a comment in the value of
// most fields runs from its first "%" to the line end.
void styleField(QStringView line, qsizetype start, qsizetype length, StyleArray &styles)
{
    const QChar first = line[start];
    const qsizetype end = start + length;
    fill(styles, start, start + 2, AbcStyle::FieldName);
    // Nothing after an "r:" colon is checked for "%", since all of it is already comment.
    if (first == u'r') {
        fill(styles, start + 2, end, AbcStyle::Comment);
    } else if (first == u'P') {
        fill(styles, start + 2, end, AbcStyle::PartValue);
    } else {
        fill(styles, start + 2, end, AbcStyle::FieldValue);
        const qsizetype percent = line.sliced(start, length).indexOf(u'%');
        // percent counts from start, so it is added back: "T:Air %old" gives FieldName at 0-1,
        // FieldValue at 2-5 and Comment from 6.
        if (percent >= 0)
            fill(styles, start + percent, line.size(), AbcStyle::Comment);
    }
}

AbcStyle elementStyle(QStringView element)
{
    const QChar first = element[0];
    const QChar second = charAt(element, 1);
    // "::" never gets here: styleElement sends it to styleField, which makes both characters
    // FieldName and leaves an empty value.
    if (first == u'|' || first == u':' || first == u'(')
        return AbcStyle::Bar;
    if (first == u'[')
        return (second == u'|' || second == u'1' || second == u'2') ? AbcStyle::Bar : AbcStyle::Bracket;
    if (first == u'"')
        return AbcStyle::Quoted;
    if (first == u'~' || first == u'{')
        return AbcStyle::Ornament;
    if (first == u'%')
        return second == u'%' ? AbcStyle::Directive : AbcStyle::Comment;
    if (element.endsWith(u'\\'))
        return AbcStyle::Continuation;
    return AbcStyle::Note;
}

void styleElement(QStringView line, qsizetype start, qsizetype length, StyleArray &styles)
{
    const QStringView element = line.sliced(start, length);
    // A second character ":" makes any element but a bar a field, "::" too.
    if (charAt(element, 1) == u':' && element[0] != u'|')
        styleField(line, start, length, styles);
    else
        fill(styles, start, start + length, elementStyle(element));
}

StyleArray lineStyles(QStringView line)
{
    // Every character starts as Note; each element then overwrites its own span.
    StyleArray styles(line.size(), AbcStyle::Note);
    for (qsizetype i = 0; i < line.size();) {
        const qsizetype length = elementLength(line, i);
        if (length == 0) {
            ++i;
            continue;
        }
        styleElement(line, i, length, styles);
        i += length;
    }
    return styles;
}

} // namespace

QList<AbcStyleRun> classifyAbcLine(QStringView line)
{
    const StyleArray styles = lineStyles(line);
    QList<AbcStyleRun> runs;
    for (qsizetype i = 0; i < styles.size(); ++i) {
        if (runs.isEmpty() || runs.last().style != styles[i])
            runs.append({i, 1, styles[i]});
        else
            ++runs.last().length;
    }
    return runs;
}

AbcStyle abcStyleAt(QStringView line, qsizetype index)
{
    if (index < 0 || index >= line.size())
        return AbcStyle::Note;
    // The whole line is styled on each call, because an element's style depends on where scanning
    // began.
    return lineStyles(line)[index];
}

namespace {

// A line that continues no field ("+:" lines always continue one).
AbcLineKind kindOfLine(QStringView line)
{
    if (line.isEmpty())
        return AbcLineKind::Empty;
    // "%%" is tested before "%", or directives would count as comments.
    if (line.startsWith(u"%%"))
        return AbcLineKind::Directive;
    if (line.startsWith(u'%'))
        return AbcLineKind::Comment;
    return isAbcFieldLine(line) ? AbcLineKind::Field : AbcLineKind::Music;
}

// Free text is no music, field or continuation, whatever it holds.
AbcLineKind asPlaced(AbcLineKind kind, TunePlace place)
{
    const bool isTextPlace = place == TunePlace::FreeText || place == TunePlace::HeaderText;
    const bool mayBeText = kind == AbcLineKind::Music || kind == AbcLineKind::Field || kind == AbcLineKind::Continuation;
    // A Music or Field line in free text becomes Text; a Comment there stays a Comment.
    return isTextPlace && mayBeText ? AbcLineKind::Text : kind;
}

} // namespace

QList<AbcLineKind> abcLineKinds(const QStringList &lines)
{
    const QList<BlockLine> blocks = blockLinesOf(lines);
    const QList<TunePlace> places = tunePlacesOf(lines);
    // blocks[i] and places[i] are read for every line index.
    FieldContinuations fields;
    QList<AbcLineKind> kinds;
    kinds.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Leading blanks are dropped, so an indented "%" line still counts as a comment.
        const QStringView line = withoutLeadingBlanks(lines[i]);
        // The field tracker is asked before the block tests, so it sees every line in order
        // whatever its kind.
        const bool continuesField = fields.continuesField(line);
        if (blocks[i] == BlockLine::Inside)
            kinds.append(AbcLineKind::Block);
        else if (blocks[i] == BlockLine::Marker)
            kinds.append(AbcLineKind::Directive);
        else
            kinds.append(asPlaced(continuesField ? AbcLineKind::Continuation : kindOfLine(line), places[i]));
    }
    return kinds;
}
