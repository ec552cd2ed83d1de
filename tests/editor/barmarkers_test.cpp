/*
 * Tests the bar-counting rule and the %%| bar markers built on it. countBars is checked against a
 * table of texts. renumberBarMarkers must write after each %%| the number of the bar that follows
 * it, replacing whatever stood there. barMarkerInsertion chooses the text to insert at a caret,
 * with or without a line break of its own.
 */
#include "editor/barmarkers.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Joins lines with CR LF, the line end every text in these cases uses.
QString lines(const QStringList &list)
{
    return list.join(u"\r\n"_s);
}

struct BarCase
{
    const char *why;
    QString text;
    int bars;
};

// A line that does not end in a bar line still ends one bar, so "abc|de" then "fg|" gives 3.
// Field, lyrics and comment lines add nothing. "a:|bc|" counts 0 because a colon in second place
// makes the line read as a field. Five bar characters in a row count as more than one separator.
const BarCase kBarCases[] = {
    {"nothing", u""_s, 0},
    {"a line without a final bar still ends one", lines({u"abc|de"_s, u"fg|"_s}), 3},
    {"a double repeat :: does not separate bars", u"ab::cd"_s, 1},
    {"a closing repeat separates once", u"ab:|cd"_s, 2},
    {"an opening repeat separates once", u"ab|:cd"_s, 2},
    {":|: separates once", u"ab:|:cd"_s, 2},
    {":||: separates once", u"ab:||:cd"_s, 2},
    {"first and second endings both count", u"|1 abc :|2 def|"_s, 2},
    {"a final |] leaves a bar holding ]", u"abc|]"_s, 2},
    {"field, lyrics and comment lines add nothing",
     lines({u"T:x|y"_s, u"w:la|la"_s, u"%a|b"_s, u"abc|"_s}), 1},
    {"a music line starting with |: counts", lines({u"|:abc|def:|"_s}), 2},
    {"a note followed by :| is taken for a field line", u"a:|bc|"_s, 0},
    {"five bar characters leave || and one empty bar more", u"ab|||||cd"_s, 3},
    {"blanks around bars fold", u"ab | cd"_s, 2},
    {"an empty line folds into the bar lines around it", lines({u"ab|"_s, u""_s, u"cd|"_s}), 2},
    {"blanks around a line are trimmed first", u"  T:x|y"_s, 0},
    {"a marker inside a music line ends its music", u"ab|cd %%|12|3"_s, 2},
};

} // namespace

TEST(BarMarkers, CountsBarsByTheTextRule)
{
    for (const BarCase &c : kBarCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(countBars(c.text), c.bars);
    }
}

// A marker before any music numbers bar 1, and the marker after "abc|def|" numbers the third bar.
TEST(BarMarkers, NumbersEachMarkerWithTheBarThatFollows)
{
    const QString tune = lines({u"X:1"_s, u"T:A"_s, u"M:4/4"_s, u"K:D"_s, u"%%|"_s, u"abc|def|"_s,
                                u"%%|"_s, u"gab|c'2|]"_s});
    EXPECT_EQ(renumberBarMarkers(tune), lines({u"X:1"_s, u"T:A"_s, u"M:4/4"_s, u"K:D"_s, u"%%|1"_s,
                                               u"abc|def|"_s, u"%%|3"_s, u"gab|c'2|]"_s}));
}

// A marker ends the music of its line. In the fifth case "de" closes bar 2, so that marker gets 3,
// "fg|" is bar 3, and the last marker gets 4. Old numbers and notes after a marker are replaced.
// When a number grows to two digits, the markers after it shift along.
TEST(BarMarkers, ReplacesWhateverFollowsAMarkerOnItsLine)
{
    struct RenumberCase
    {
        const char *why;
        QString text;
        QString renumbered;
    } cases[] = {
        {"a marker after music on its line counts that music",
         lines({u"K:D"_s, u"abc|de %%|x"_s, u"fg|"_s}), lines({u"K:D"_s, u"abc|de %%|3"_s, u"fg|"_s})},
        {"a marker right after a bar line numbers the next bar", u"abc|def|%%|"_s, u"abc|def|%%|3"_s},
        {"a marker right after a note counts that bar", u"abc|de%%|"_s, u"abc|de%%|3"_s},
        {"markers in a row after a bar line", lines({u"abc|def|%%|"_s, u"%%|9"_s}),
         lines({u"abc|def|%%|3"_s, u"%%|3"_s})},
        {"the number of a marker inside music is no bar of its own",
         lines({u"abc|de %%|x"_s, u"fg|"_s, u"%%|"_s}), lines({u"abc|de %%|3"_s, u"fg|"_s, u"%%|4"_s})},
        {"an old number and a note are replaced", lines({u"ab|"_s, u"%%|12 note"_s}),
         lines({u"ab|"_s, u"%%|2"_s})},
        {"a marker at the end of the text", lines({u"ab|cd|"_s, u"%%|"_s}), lines({u"ab|cd|"_s, u"%%|3"_s})},
        {"a marker at the very start", u"%%|7"_s, u"%%|1"_s},
        {"a longer number shifts the next marker",
         lines({u"%%|"_s, u"a|b|c|d|e|f|g|h|i|j|"_s, u"%%|"_s, u"k|"_s, u"%%|"_s}),
         lines({u"%%|1"_s, u"a|b|c|d|e|f|g|h|i|j|"_s, u"%%|11"_s, u"k|"_s, u"%%|12"_s})},
        {"no marker, no change", lines({u"K:D"_s, u"abc|"_s}), lines({u"K:D"_s, u"abc|"_s})},
    };
    for (const RenumberCase &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(renumberBarMarkers(c.text), c.renumbered);
    }
}

// At position 0 music follows, so the marker brings its own CR LF. At 3, the CR of the first line,
// and at 9, the text end, it is inserted bare.
TEST(BarMarkers, InsertsAMarkerOnItsOwnLineBeforeText)
{
    const QString text = u"ab|\r\ncd|"_s;
    EXPECT_EQ(barMarkerInsertion(text, 0), u"%%|\r\n"_s) << "music follows";
    EXPECT_EQ(barMarkerInsertion(text, 3), u"%%|"_s) << "at a line end";
    EXPECT_EQ(barMarkerInsertion(text, 9), u"%%|"_s) << "at the text end";
}
