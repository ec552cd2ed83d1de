/*
 * Checks which pieces of a tune's text searchHighlights marks for a set of search criteria. One
 * helper builds criteria with every row box present and only the listed rows filled. Another
 * compiles the pattern from searchPattern with global, multiline matching and turns each returned
 * range back into its substring, so each case compares plain strings. The last test builds the
 * pattern by hand, then passes criteria whose box no longer compiles, to check the rejection flag
 * and the ranges kept.
 */
#include "platform/regexp.h"
#include "search/searchhighlights.h"

#include <gtest/gtest.h>

namespace {

// Every one of the kSearchRowCount boxes is first appended empty, so indexing a row in fields
// stays in range; the pairs then overwrite only the rows they name. The fourth member is left
// false.
SearchCriteria boxes(const char *melody, const char *anywhere, std::initializer_list<std::pair<int, const char *>> fields = {})
{
    SearchCriteria criteria{QString::fromUtf8(melody), QString::fromUtf8(anywhere), {}, false};
    for (int row = 0; row < kSearchRowCount; ++row)
        criteria.fields.append(QString());
    for (const auto &[row, value] : fields)
        criteria.fields[row] = QString::fromUtf8(value);
    return criteria;
}

// The marked pieces of the text.
QStringList marked(const QString &text, const SearchCriteria &criteria, bool ignoreCase = false)
{
    RegExp search;
    search.setGlobal(true);
    search.setMultiLine(true);
    search.setIgnoreCase(ignoreCase);
    // The pattern comes from the same criteria as the highlights, so the highlighted lines are the
    // ones a real search with these criteria would have matched.
    search.setPattern(searchPattern(criteria).pattern);
    QStringList pieces;
    for (const TextRange &range : searchHighlights(text, search, criteria, ignoreCase).ranges)
        pieces.append(text.mid(range.start, range.length));
    return pieces;
}

// CR LF line ends, a melody line with a blank, digits, a slash and bar lines between notes, and a
// %%MIDI line, so each case below meets one of these shapes.
const QString kTune = QStringLiteral("X:1\r\nT:Morning Star\r\nR:reel\r\nK:D\r\nAB c|A2B/c AB|c|\r\n%%MIDI program 1\r\n"
                                     "abc|\r\n");

} // namespace

TEST(SearchHighlights, MarksOneCriterionInEachMatchedLine)
{
    // Each case's why text is passed to SCOPED_TRACE, so a failure names the shape of criteria it
    // covers.
    const struct
    {
        const char *why;
        SearchCriteria criteria;
        QStringList pieces;
    } cases[] = {
        {"a title row", boxes("", "", {{20, "Morn*"}}), {"Morning Star"}},
        {"the melody with blanks, bar lines, slashes and digits between notes", boxes("ABc", ""),
         {"AB c|", "A2B/c ", "AB|c|"}},
        {"a free text is marked on every matched line, whatever matched it", boxes("ABc", "r", {{20, "Morn*"}}),
         {"r", "r", "r", "r", "r"}},
        {"a %%MIDI line takes the box of row 0, the first prefix that starts it", boxes("", "", {{0, "gram"}, {32, "MIDI"}}),
         {"gram"}},
        {"an empty box of the first matching row marks nothing", boxes("", "", {{32, "program"}}), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(marked(kTune, c.criteria), c.pieces);
    }
}

TEST(SearchHighlights, ABoxChangedIntoABadPatternStopsTheMarking)
{
    RegExp search;
    search.setGlobal(true);
    search.setMultiLine(true);
    // The pattern matches the T: and R: lines, while row 18 of the criteria holds an unbalanced
    // parenthesis, as if that box changed after the search compiled its pattern.
    search.setPattern(QStringLiteral("^T:.*$|^R:.*$"));
    SearchCriteria criteria = boxes("", "", {{18, "re(el"}, {20, "Morn"}});
    const SearchHighlights found = searchHighlights(kTune, search, criteria, false);
    EXPECT_TRUE(found.boxRejected);
    // "X:1\r\n" is 5 characters, so the T: line starts at offset 5 and its 'M' is at 7; the 4
    // characters are "Morn". The T: line comes first in the text, so its mark is made before the
    // bad box is met.
    EXPECT_EQ(found.ranges, QList<TextRange>({{7, 4}})) << "what was marked before stays";
}
