/*
 * Finds the ranges to highlight. The search expression is run over the text. For each line it
 * matches, a second, global expression built from the criterion that linePattern picks is run over
 * that line, and each match's offset is shifted by the line's start.
 */
#include "search/searchhighlights.h"

#include "app/trimspaces.h"
#include "platform/regexp.h"

namespace {

QString linePattern(const QString &line, const SearchCriteria &boxes)
{
    if (!trimSpaces(boxes.anywhere).isEmpty())
        return wildcardPattern(boxes.anywhere);
    // The rows are tried in order, so the first prefix that starts the line decides which box is
    // used.
    for (int row = 0; row < kSearchRowCount; ++row) {
        if (line.startsWith(searchRowPrefix(row)))
            return wildcardPattern(boxes.fields.value(row));
    }
    return melodyPattern(boxes.melody, uR"([ /|\d]*)");
}

} // namespace

SearchHighlights searchHighlights(const QString &text, const RegExp &search, const SearchCriteria &boxes,
                                  bool ignoreCase)
{
    SearchHighlights highlights;
    RegExp inLine;
    inLine.setGlobal(true);
    inLine.setIgnoreCase(ignoreCase);
    for (const RegExpMatch &line : search.execute(text)) {
        inLine.setPattern(linePattern(line.value, boxes));
        // An invalid box pattern stops the work on all later lines; the ranges found up to then
        // are kept.
        if (!inLine.isValid()) {
            highlights.boxRejected = true;
            break;
        }
        for (const RegExpMatch &found : inLine.execute(line.value)) {
            // Empty matches add no range: an empty box gives an empty pattern, which matches only
            // empty text.
            if (found.length > 0)
                highlights.ranges.append({int(line.firstIndex + found.firstIndex), int(found.length)});
        }
    }
    return highlights;
}
