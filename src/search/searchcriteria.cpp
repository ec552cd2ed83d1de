/*
 * Turns the search panel's boxes into one regular expression made of alternatives. melodyPattern
 * and wildcardPattern rewrite each box's text, and searchRowPrefix anchors each field row at its
 * line start. searchPattern joins the filled criteria with "|", counts them and adds a summary
 * line for each.
 */
#include "search/searchcriteria.h"

#include "app/trimspaces.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString searchRowPrefix(int row)
{
    // Rows 27 to 32 index this table at row - 27. Row 0 is "%" and rows 1 to 26 are letters: row 3
    // gives "C:", and row 32 gives "%%MIDI".
    static const char *const kTail[] = {"m:", "r:", "s:", "u:", "w:", "%%MIDI"};
    if (row == 0)
        return QStringLiteral("%");
    if (row <= 26)
        return QChar(u'A' + row - 1) + QStringLiteral(":");
    return QLatin1String(kTail[row - 27]);
}

QString wildcardPattern(const QString &box)
{
    // Only * and ? are rewritten, and every other character passes through: " a*b? " gives
    // "a.*b.?".
    return trimSpaces(box).replace(u'*', QStringLiteral(".*")).replace(u'?', QStringLiteral(".?"));
}

// A "[" is written bare and a "]" with the gap: the test comes first.
QString melodyPattern(const QString &melody, QStringView noteGap)
{
    QString pattern;
    bool inBrackets = false;
    for (const QChar c : trimSpaces(melody)) {
        if (c == u' ')
            continue;
        // The flag is set before the "[" is appended and cleared before the "]" is, so only "]"
        // gets a gap. Example with gap " *": "A [CE] B" gives "A *[CE] *B *".
        if (c == u'[')
            inBrackets = true;
        else if (c == u']')
            inBrackets = false;
        pattern += c;
        if (!inBrackets)
            pattern += noteGap;
    }
    // The replacement runs last, so it covers the gaps as well as the notes.
    return pattern.replace(u'?', QStringLiteral(".?"));
}

SearchPattern searchPattern(const SearchCriteria &criteria)
{
    SearchPattern search;
    const QString melody = trimSpaces(criteria.melody);
    if (!melody.isEmpty()) {
        ++search.criteria;
        search.summary = QStringLiteral("ABC:") + melody + kCrLf;
        const QString fragment = melodyPattern(melody, u" *");
        // startOnly anchors the fragment at the line start; otherwise any text may come before it.
        search.pattern = (criteria.startOnly ? QStringLiteral("^") : QStringLiteral("^.*")) + fragment
            + QStringLiteral(".*$|");
    }
    const QString anywhere = wildcardPattern(criteria.anywhere);
    if (!anywhere.isEmpty()) {
        search.summary += anywhere + kCrLf;
        ++search.criteria;
        search.pattern += QStringLiteral("^.*") + anywhere + QStringLiteral(".*$|");
    }
    for (int row = 0; row < kSearchRowCount; ++row) {
        const QString value = wildcardPattern(criteria.fields.value(row));
        // An empty or blank box adds nothing, so criteria counts only the filled boxes.
        if (value.isEmpty())
            continue;
        const QString prefix = searchRowPrefix(row);
        search.summary += prefix + value + kCrLf;
        ++search.criteria;
        search.pattern += u'^' + prefix + QStringLiteral(".*") + value + QStringLiteral(".*$|");
    }
    // Each alternative ends with "|". The last one is chopped off, because an empty final
    // alternative would match every line.
    if (search.pattern.endsWith(u'|'))
        search.pattern.chop(1);
    return search;
}
