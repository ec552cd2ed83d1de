/*
 * Each function walks the text once through forEachLine, which stops at every CR or LF and takes a
 * CR followed by LF as one break.
 */
#include "core/textlines.h"

#include <algorithm>

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Calls take(line) for each line, in order.
template<typename Take>
void forEachLine(QStringView text, Take take)
{
    for (qsizetype start = 0;;) {
        const qsizetype end = std::find_if(text.begin() + start, text.end(), isLineBreak) - text.begin();
        // A text ending with a break runs the loop once more and takes an empty last line; an
        // empty text gives one empty line.
        take(text.sliced(start, end - start));
        if (end == text.size())
            return;
        const bool isPair = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n';
        start = end + (isPair ? 2 : 1);
    }
}

} // namespace

QList<QStringView> lineViews(QStringView text)
{
    QList<QStringView> lines;
    forEachLine(text, [&lines](QStringView line) { lines.append(line); });
    return lines;
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    forEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

QString withCrLfLineEnds(QStringView text)
{
    QString out;
    // Reserves room for extra CRs beyond the text's size; the string grows further if it needs to.
    out.reserve(text.size() + text.size() / 16);
    bool first = true;
    forEachLine(text, [&out, &first](QStringView line) {
        // The break goes before every line but the first, so "a\rb\n" becomes "a\r\nb\r\n" through
        // its empty last line.
        if (!first)
            out.append(u"\r\n");
        out.append(line);
        first = false;
    });
    return out;
}
