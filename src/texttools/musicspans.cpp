/*
 * Scans a music line left to right. At each character spanAt tries the openers in a fixed order:
 * quote, inline field, decoration mark, then brace. A span that is found is skipped whole, so its
 * contents are never scanned again.
 */
#include "texttools/musicspans.h"

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool opensInlineField(QStringView line, qsizetype i)
{
    // "[", an ASCII letter, then ":" are required, so "[ceg]" fails this test.
    return line[i] == u'[' && i + 2 < line.size() && isAsciiLetter(line[i + 1]) && line[i + 2] == u':';
}

// The span opening at i, or a span of length 0.
MusicSpan spanAt(QStringView line, qsizetype i, QStringView decorationMarks)
{
    using Kind = MusicSpan::Kind;
    const QChar c = line[i];
    QChar closer;
    Kind kind = Kind::Quoted;
    if (c == u'"') {
        closer = u'"';
    } else if (opensInlineField(line, i)) {
        closer = u']';
        kind = Kind::InlineField;
    } else if (decorationMarks.contains(c)) {
        closer = c;
        kind = Kind::Decoration;
    } else if (c == u'{') {
        closer = u'}';
        kind = Kind::Grace;
    } else {
        return {i, 0, kind};
    }
    // With no closer later on the line the length is 0, and the opener stays music.
    const qsizetype end = line.indexOf(closer, i + 1);
    return {i, end < 0 ? 0 : end - i + 1, kind};
}

} // namespace

QList<MusicSpan> musicSpans(QStringView line, QStringView decorationMarks)
{
    QList<MusicSpan> spans;
    for (qsizetype i = 0; i < line.size();) {
        const MusicSpan span = spanAt(line, i, decorationMarks);
        if (span.length == 0) {
            ++i;
            continue;
        }
        spans.append(span);
        i = span.end();
    }
    return spans;
}
