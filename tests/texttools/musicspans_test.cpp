/*
 * Checks musicSpans, which finds the quoted texts, inline fields, decorations and grace groups of
 * an ABC line. Each case turns the found spans back into the line's own text, tagged by kind, and
 * compares that list with the expected one. The decoration marks are passed in, so a case can make
 * + plain text.
 */
#include "texttools/musicspans.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The spans as the line's own text, kind by kind: q quoted, i inline field,
// d decoration, g grace group.
QStringList spansOf(const QString &line, QStringView marks = u"!+")
{
    QStringList found;
    for (const MusicSpan &span : musicSpans(line, marks)) {
        // The kind's value picks one of the four letters in order, so the kinds must stay ordered
        // quoted, inline field, decoration, grace group.
        const char kind = "qidg"[int(span.kind)];
        found.append(QString(QLatin1Char(kind)) + u':' + line.mid(span.start, span.length));
    }
    return found;
}

} // namespace

TEST(MusicSpans, EachSpanRunsFromItsOpenerToTheNearestCloser)
{
    struct SpanCase
    {
        const char *why;
        QString line;
        QStringList spans;
        // A case that leaves this out gets both ! and + as decoration marks.
        QStringView marks = u"!+";
    };
    const SpanCase cases[] = {
        {"every kind", u"\"Am\"a [K:D]b !trill!c +f+ {ag}d"_s,
         {u"q:\"Am\""_s, u"i:[K:D]"_s, u"d:!trill!"_s, u"d:+f+"_s, u"g:{ag}"_s}},
        {"a chord group holds notes", u"[ceg]2 [1 abc"_s, {}},
        {"a bar line inside an inline field or an annotation", u"[M:3/4]a \"_D.C.|:\"b"_s,
         {u"i:[M:3/4]"_s, u"q:\"_D.C.|:\""_s}},
        {"signs inside a quoted text belong to it", u"\"^Hey!\" a!b"_s, {u"q:\"^Hey!\""_s}},
        {"an opener without a closer opens nothing", u"a\"b {c !d"_s, {}},
        {"a + is no decoration when only ! is", u"+x+ !y!"_s, {u"d:!y!"_s}, u"!"},
    };
    for (const SpanCase &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(spansOf(c.line, c.marks), c.spans);
    }
}
