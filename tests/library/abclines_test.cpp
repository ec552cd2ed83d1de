/*
 * Tests the ABC line helpers. They classify a line by kind and trim it in place, normalise the
 * tonic of a K: line, take a title without its comment, follow field continuation lines, and mark
 * each line's place in or around a tune. The classifier cases show where parts, fields, remarks,
 * directives and music are told apart. FieldContinuations keeps state from line to line, so each
 * case starts a fresh one.
 */
#include "library/abclines.h"

#include <gtest/gtest.h>

TEST(AbcLines, LineKinds)
{
    struct Case
    {
        const char *line;
        const char *kind;
    };
    // A P: with a single label after trimming is a part. Several labels, no label or only a
    // comment make it a plain field. A lower-case r: is a remark, while "1:2" and an inline [K:]
    // count as music.
    const Case cases[] = {
        {"K:G", "propr"},
        {"P:A", "part"},
        {"P:ABA", "propr"},
        {"P: A ", "part"},
        {"P:", "propr"},
        {"P: ", "propr"},
        {"P:%", "propr"},
        {"P: % no parts yet", "propr"},
        {"V:1", "voix"},
        {"R:x", "propr"},
        {"r:x", "rem"},
        {"w:la la", "propr"},
        {"1:2", "mus"},
        {"[K:D]", "mus"},
        {"%%MIDI program 1", "chpetend"},
        {"%%ABC-Include x.abh", "include"},
        {"% comment", "rem"},
        {"a", "mus"},
        {"", "mus"},
        {"  T:Title  ", "propr"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        QString line = c.line;
        EXPECT_EQ(GetIconeLigne(line), c.kind);
        EXPECT_EQ(line, QString(c.line).trimmed()) << "the line is trimmed in place";
    }
}

TEST(AbcLines, KeyValuesUpperCaseOnlyALowerTonic)
{
    struct Case
    {
        const char *line;
        const char *expected;
    };
    // Only a lower-case tonic letter is raised, and the rest, such as a mode or "exp ^f", stays as
    // written. Clef words, none, hp, perc and key words with no tonic keep their case.
    const Case cases[] = {
        {"K:g", "K:G"},
        {"K: g", "K:G"},
        {"K:bb", "K:Bb"},
        {"K:f#m", "K:F#m"},
        {"K:ador", "K:Ador"},
        {"K:eMin", "K:EMin"},
        {"K:dmix", "K:Dmix"},
        {"K:c exp ^f", "K:C exp ^f"},
        {"K:G", "K:G"},
        {"K:bass", "K:bass"},
        {"K:alto", "K:alto"},
        {"K:tenor", "K:tenor"},
        {"K:treble", "K:treble"},
        {"K:exp _b ^f", "K:exp _b ^f"},
        {"K:none", "K:none"},
        {"K:hp", "K:hp"},
        {"K:clef=bass", "K:clef=bass"},
        {"K:perc", "K:perc"},
        {"K:Bass", "K:Bass"},
        {"K:", "K:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(normalizedKeyLine(QString(c.line)), c.expected);
    }
}

TEST(AbcLines, TitlesDropTheirComment)
{
    // Each expectation cuts the title at its last % and trims it, as "a % b % c" keeping "a % b"
    // shows.
    EXPECT_EQ(titleOfLine(u"T:Kesh"), "Kesh");
    EXPECT_EQ(titleOfLine(u"T:  Title % note"), "Title");
    EXPECT_EQ(titleOfLine(u"T:100% Pure"), "100");
    EXPECT_EQ(titleOfLine(u"T:a % b % c"), "a % b");
}

TEST(AbcLines, FieldContinuations)
{
    struct Case
    {
        const char *why;
        QStringList lines;
        QList<bool> continues;
    };
    // Each bool tells whether that line continues a field, given the lines fed before it.
    const Case cases[] = {
        {"a field ending with \\ goes on", {"N:a \\", "b"}, {false, true}},
        {"a comment may follow the \\", {"T:new fea\\\t% strange continuation line", "tures"}, {false, true}},
        {"an escaped % starts no comment", {"N:100\\% \\", "more"}, {false, true}},
        {"a \\ in a comment continues nothing", {"N:a % b \\", "c"}, {false, false}},
        {"a continuation ending with \\ goes on", {"Z:a \\", "b \\", "c", "d"}, {false, true, true, false}},
        {"an empty line ends the field, as it ends the tune", {"Z:a \\", "b \\", "", "c"},
         {false, true, false, false}},
        {"+: continues whatever stands before it", {"abc", "+:more", "+:again"}, {false, true, true}},
        {"fields, comments and directives stand on their own",
         {"N:a \\", "K:G", "N:b \\", "% c", "d", "N:e \\", "%%MIDI x", "f"},
         {false, false, false, false, false, false, false, false}},
        {"the \\ of a music line continues no field", {"abc \\", "def"}, {false, false}},
        {"an X: line starts a tune: its missing title goes right after it", {"X:1 \\", "abc"}, {false, false}},
        {"spaces around a line do not count", {"  N:a \\  ", "  b  "}, {false, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        FieldContinuations fields;
        QList<bool> continues;
        for (const QString &line : c.lines)
            continues.append(fields.continuesField(line));
        EXPECT_EQ(continues, c.continues);
    }
}

// One letter a line: o before the first tune, h header, t header text, b
// body, e the empty line that ends the tune, f free text.
QString placeLetters(const QStringList &lines)
{
    QString letters;
    // The int value of each TunePlace indexes "ohtbef", so the letters follow the enum's order.
    for (const TunePlace place : tunePlacesOf(lines))
        letters += QStringLiteral("ohtbef").at(int(place));
    return letters;
}

TEST(AbcLines, TunePlaces)
{
    struct Case
    {
        const char *why;
        QStringList lines;
        QString places;
    };
    // Each letter belongs to the line at the same index. In the second case, "Thanks" after the
    // first empty line is f, and so is every line up to X:2, which starts a header again.
    const Case cases[] = {
        {"lines before the first X: are in no tune", {"%abc", "abc|", "", "X:1"}, "oooh"},
        {"the first empty line after the music ends the tune, free text runs to the next X:",
         {"X:1", "T:t", "K:G", "abc|", "", "Thanks", "", "abc|", "X:2", "K:D", "def|"}, "hhhbefffhhb"},
        {"a header complete with its K: ends at an empty line", {"X:1", "T:t", "K:G", "", "W:words"}, "hhhef"},
        {"music without K: ends at an empty line", {"X:1", "T:t", "abc", "", "Thanks"}, "hhbef"},
        {"an empty line in a header without K: or music ends nothing", {"X:1", "T:t", "", "N:n", "K:G", "abc"},
         "hhhhhb"},
        {"a line that is no field before the tune's K: is header text",
         {"X:1", "T:t", "M:4/4", "a stray text line", "K:G", "GABc|"}, "hhhthb"},
        {"over fields, comments and other such lines",
         {"X:1", "kompositioner.", "N:n", "%c", "N bars 13 and 21 are |f2ed|", "K:G"}, "hthhth"},
        {"never over an empty line, where abcm2ps ends the tune", {"X:1", "T:t", "abc", "", "K:G", "def"}, "hhbeff"},
        {"a part line before the K: starts the body", {"X:1", "T:t", "abc", "P:A", "K:G", "def"}, "hhbbbb"},
        {"an empty P: labels no part: it stays in the header", {"X:1", "T:t", "P:", "M:4/4", "K:D", "DEF|"},
         "hhhhhb"},
        {"so does music when only the next tune has a K:", {"X:1", "T:t", "abc", "X:2", "K:G"}, "hhbhh"},
        {"after the K:, music starts the body whatever follows", {"X:1", "K:G", "abc", "K:D", "def"}, "hhbbb"},
        {"a continuation is the header's", {"X:1", "T:a \\", "b", "K:G", "c"}, "hhhhb"},
        {"an empty line ends a continuation and the tune", {"X:1", "K:G", "abc", "N:a \\", "", "b"}, "hhbbef"},
        {"block lines start no body, and their empty lines end nothing",
         {"X:1", "T:t", "%%beginps", "/x", "", "%%endps", "K:G", "abc", "%%begintext", "", "%%endtext", "d"},
         "hhhhhhhbbbbb"},
        {"spaces around lines do not count", {"  X:1 ", " K:G ", "  abc ", "   ", " t"}, "hhbef"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(placeLetters(c.lines), c.places);
    }
}
