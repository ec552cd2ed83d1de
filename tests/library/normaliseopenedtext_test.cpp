/*
 * Drives normaliseOpenedText with one table of texts and expected results, each row naming the
 * rule it shows. The rows cover line ends, trimmed spaces, spaced bars, ending numbers, joined /
 * lines and byte-order marks. They also cover double repeats split at a line end with the |:
 * carried to the next music line, mnemonics, and PostScript blocks. The table runs twice, once
 * against the expected texts and once to check that each expected text is left unchanged. A third
 * test checks the progress callback on a long text with many blocks.
 */
#include "library/normaliseopenedtext.h"

#include <QList>

#include <gtest/gtest.h>

#include <utility>

namespace {

// One table row; why feeds SCOPED_TRACE so a failure names the rule being broken.
struct NormaliseCase
{
    const char *why;
    QString text;
    QString expected;
    // Defaults to Utf8, so only the row whose three characters must be read as a Windows-1252
    // byte-order mark sets it; under Utf8 the same characters stay as letters.
    TextEncoding encoding = TextEncoding::Utf8;
};

// Rules chain within a case: in "| | |" the first spaced bar becomes "||", leaving " |" with no
// second bar before it, hence "|| |". In "ab::\r\ncd" the :: at the line end splits into ":|" kept
// on its line and "|:" carried to the start of the next music line, giving "ab:|\r\n|:cd". When
// the carried |: finds no music line before an empty line, an X: line or the end of the text, it
// makes a line of its own.
const NormaliseCase kNormaliseCases[] = {
    {"CR LF, LF and CR all become CR LF", "A\r\nB\nC\rD", "A\r\nB\r\nC\r\nD"},
    {"LF then CR is two line ends", "A\n\rB", "A\r\n\r\nB"},
    {"spaces at both ends of each line go, tabs stay", "  \tX:1\t \n  abc  \r\n ", "\tX:1\t\r\nabc\r\n"},
    {"a text of spaces becomes empty", "   ", ""},
    {"a text of line ends stays", "\n\n", "\r\n\r\n"},
    {"bar, spaces, bar is a double bar", "a| |b|  |c||d", "a||b||c||d"},
    {"double bars do not overlap", "| | |", "|| |"},
    {"fields, comments and directives keep their spaced bars",
     "I: :| ||\r\nw: | | ha ha\r\nd: |  |*\r\n% a comment | | kept?\r\n%%text | |\r\nab| |c",
     "I: :| ||\r\nw: | | ha ha\r\nd: |  |*\r\n% a comment | | kept?\r\n%%text | |\r\nab||c"},
    {"so do a field's continuations", "N:a \\\r\nb | |\r\n+:c | |\r\nd | |",
     "N:a \\\r\nb | |\r\n+:c | |\r\nd ||"},
    {"and a field that a |: carried off precedes", "|:w: | | ha\r\nab", "w: | | ha\r\n|:ab"},
    {"a double bar is a match of its own", "a|| |b", "a|| |b"},
    {"first ending closed up everywhere", "|1 ab| 1 cd\r\n% see | 1", "|1 ab|1 cd\r\n% see |1"},
    {"second ending closed up", ":|2 ab:| 2 cd", ":|2 ab:|2 cd"},
    {"line beginning with / joins the line above", "abc\r\n/def\n/g", "abc/def/g"},
    {"an empty line ends the / line's join, as it may end the tune", "X:1\nK:C\nCDEF G4\n\n\n/2 c\nThanks",
     "X:1\r\nK:C\r\nCDEF G4\r\n\r\n\r\n/2 c\r\nThanks"},
    {"before the first tune an empty line ends no join: the library keeps none there",
     "CDEF G4\n\n\n/2 c\nThanks", "CDEF G4/2 c\r\nThanks"},
    {"a / line after a tune's end is free text, between tunes too",
     "X:1\r\nK:C\r\nabc|\r\n\r\n/ end of the tunes /\r\nX:2\r\nK:D\r\ndef|\r\n\r\n/ end /",
     "X:1\r\nK:C\r\nabc|\r\n\r\n/ end of the tunes /\r\nX:2\r\nK:D\r\ndef|\r\n\r\n/ end /"},
    {"/ never joins a field line", "T:Slash\r\n/2 c", "T:Slash\r\n/2 c"},
    {"/ never joins a comment or a directive, however far above", "% c\r\n/2\r\n%%MIDI x\r\n\r\n/4",
     "% c\r\n/2\r\n%%MIDI x\r\n\r\n/4"},
    {"/ lines that stay join one another", "K:C\r\n/2 c\r\n/4 d", "K:C\r\n/2 c/4 d"},
    {"/ on the first line stays", "\r\n/2 c", "\r\n/2 c"},
    {"/ never joins a field that only a carried |: precedes", "CDEF G4|\r\n|:P:B\r\n/2 c",
     "CDEF G4|\r\nP:B\r\n|:/2 c"},
    {"nor an empty field behind the |: it keeps", "CDEF G4|\r\n|:T:\r\n/2 c", "CDEF G4|\r\n|:T:\r\n/2 c"},
    {"/ never joins a field's continuation", "N:a \\\r\nb\r\n/2 c\r\n+:d\r\n/4", "N:a \\\r\nb\r\n/2 c\r\n+:d\r\n/4"},
    {"/ after a PostScript block stays", "ab\r\n%%beginps\r\nx\r\n%%endps\r\n\r\n/2",
     "ab\r\n%%beginps\r\nx\r\n%%endps\r\n\r\n/2"},
    {"a byte-order mark at a line start goes", "X:1\r\n\uFEFFX:2\r\n \uFEFF\uFEFF X:3", "X:1\r\nX:2\r\nX:3"},
    {"a byte-order mark inside a line stays", "T:a\uFEFFb", "T:a\uFEFFb"},
    {"the mark's bytes read as Windows-1252 go too", "X:1\r\n\u00EF\u00BB\u00BFX:2\r\n \u00EF\u00BB\u00BF X:3",
     "X:1\r\nX:2\r\nX:3", TextEncoding::Windows1252},
    {"as UTF-8 they are three letters", "T:1\r\n\u00EF\u00BB\u00BFX:2", "T:1\r\n\u00EF\u00BB\u00BFX:2"},
    {":: at a line end splits the repeat", "ab::\r\ncd", "ab:|\r\n|:cd"},
    {":|: at a line end splits the repeat", "ab:|:\ncd", "ab:|\r\n|:cd"},
    {":||: at a line end splits the repeat", "ab:||:\rcd", "ab:|\r\n|:cd"},
    {"double repeats at the end of the text stay", "ab::\r\ncd:|:\r\nef:||:  ", "ab:|\r\n|:cd:|\r\n|:ef:||:"},
    {"double repeat inside a line stays", "ab::cd:|:ef", "ab::cd:|:ef"},
    {"blanks after :: do not hide it", "ab::  \r\ncd", "ab:|\r\n|:cd"},
    {"fields, comments and directives keep their double repeats",
     "T:Reel ::\r\nI: :: ::\r\nX::\r\nP:A:|:\r\n% x :||:\r\n%%text ::\r\nab",
     "T:Reel ::\r\nI: :: ::\r\nX::\r\nP:A:|:\r\n% x :||:\r\n%%text ::\r\nab"},
    {"so do a field's continuations", "N:a \\\r\nb ::\r\n+:c ::\r\nab", "N:a \\\r\nb ::\r\n+:c ::\r\nab"},
    {"an X: line ending with \\ continues nothing", "X:1 \\\r\nab::\r\ncd", "X:1 \\\r\nab:|\r\n|:cd"},
    {"the last filled line keeps its sign, whatever empty lines follow", "ab::\r\n\r\n\r\n", "ab::\r\n\r\n\r\n"},
    {"|: makes a line of its own before the empty line that ends the tune", "X:1\r\nK:C\r\nab::\r\n\r\ncd",
     "X:1\r\nK:C\r\nab:|\r\n|:\r\n\r\ncd"},
    {"so does a |: moved off a field", "X:1\r\nK:C\r\nab|\r\n|:P:B\r\n\r\nThanks",
     "X:1\r\nK:C\r\nab|\r\nP:B\r\n|:\r\n\r\nThanks"},
    {"before the first tune, where an empty line ends no tune, |: lands on it", "ab::\r\n\r\ncd",
     "ab:|\r\n|:\r\ncd"},
    {"|: never leaves its tune: before the next X: line it makes a line of its own",
     "abc|\r\n|:P:B\r\nX:2\r\nT:u\r\nK:D\r\ndef|\r\nab::\r\nX:3\r\nK:D\r\ncd",
     "abc|\r\nP:B\r\n|:\r\nX:2\r\nT:u\r\nK:D\r\ndef|\r\nab:|\r\n|:\r\nX:3\r\nK:D\r\ncd"},
    {"in a header |: passes over an empty line, where it would be header text", "X:1\r\n|:T:x\r\n\r\nK:G",
     "X:1\r\nT:x\r\n\r\nK:G\r\n|:"},
    {"and over an empty key line, which it would make music", "X:1\r\nT:t\r\nN bars ::\r\n|:P:AB\r\nK:\r\nabc",
     "X:1\r\nT:t\r\nN bars ::\r\nP:AB\r\nK:\r\n|:abc"},
    {"|: passes over an empty field, which it would make music", "ab::\r\nP:\r\ncd", "ab:|\r\nP:\r\n|:cd"},
    {"|: passes over a directive", "ab::\r\n%%MIDI program 1\r\ncd", "ab:|\r\n%%MIDI program 1\r\n|:cd"},
    {"|: passes over a comment", "ab::\r\n% second time\r\ncd", "ab:|\r\n% second time\r\n|:cd"},
    {"|: passes over a PostScript block", "ab::\r\n%%beginps\r\n/x 1 def\r\n%%endps\r\ncd",
     "ab:|\r\n%%beginps\r\n/x 1 def\r\n%%endps\r\n|:cd"},
    {"|: moved off a field line passes over a comment too", "|:P:A\r\n%c\r\nabc", "P:A\r\n%c\r\n|:abc"},
    {"a |: that lands and makes a double repeat carries on", "ab::\r\n:\r\n|:\r\ncd",
     "ab:|\r\n|:|\r\n|:|\r\n|:cd"},
    {"with nothing left to land on, |: makes the last line", "ab::\r\n%c", "ab:|\r\n%c\r\n|:"},
    {"|: lands on the / line after empty lines, which would join it", "ab::\r\n%c\r\n\r\n/2\r\n|:P:B\r\n\r\n/4",
     "ab:|\r\n%c\r\n\r\n|:/2\r\nP:B\r\n\r\n|:/4"},
    {"|: passes over a field's continuation", "ab::\r\nN:a \\\r\nb\r\n+:c\r\ncd",
     "ab:|\r\nN:a \\\r\nb\r\n+:c\r\n|:cd"},
    {"an empty line ends a field's continuation and the tune: the text after it stays out",
     "X:1\r\nK:C\r\nab::\r\nN:a \\\r\n\r\nThanks for playing | | ::\r\n+:c\r\ncd",
     "X:1\r\nK:C\r\nab:|\r\nN:a \\\r\n\r\nThanks for playing | | ::\r\n+:c\r\ncd"},
    {"right after a field left open |: would be its text: it goes on, and goes at the end of its tune",
     "ab::\r\nN:a \\\r\n\r\ncd\r\nef::\r\nw:la \\\r\nX:2\r\nK:C\r\ngh::\r\nW:b \\",
     "ab:|\r\nN:a \\\r\n\r\n|:cd\r\nef:|\r\nw:la \\\r\nX:2\r\nK:C\r\ngh:|\r\nW:b \\"},
    {"a line of tabs ends the tune to abcm2ps: |: makes a line of its own before it",
     "X:1\r\nK:C\r\nab::\r\n%c\r\n\t\r\nThanks", "X:1\r\nK:C\r\nab:|\r\n%c\r\n|:\r\n\t\r\nThanks"},
    {"and a / line never joins it", "X:1\r\nK:C\r\nabc|\r\n\t \t\r\n/ end /", "X:1\r\nK:C\r\nabc|\r\n\t \t\r\n/ end /"},
    {"free text after a tune is no music: it keeps its spaced bars and double repeats",
     "X:1\r\nK:C\r\nabc|\r\n\r\nPlay A part | | then B ::\r\nend ::\r\n|:P:B\r\nX:2",
     "X:1\r\nK:C\r\nabc|\r\n\r\nPlay A part | | then B ::\r\nend ::\r\n|:P:B\r\nX:2"},
    {"a |:X: line in free text keeps its |: and starts no tune",
     "X:1\r\nK:C\r\nabc|\r\n\r\nThanks\r\n|:X:2\r\nPlay A part | | then B ::\r\nend",
     "X:1\r\nK:C\r\nabc|\r\n\r\nThanks\r\n|:X:2\r\nPlay A part | | then B ::\r\nend"},
    {"so is a line of the header that is no field, before the tune's K:",
     "X:1\r\nT:t\r\nN bars | | 3 ::\r\n/2 are\r\nK:G\r\nabc", "X:1\r\nT:t\r\nN bars | | 3 ::\r\n/2 are\r\nK:G\r\nabc"},
    {"a |: carried in a header passes over its text", "X:1\r\n|:P:AB\r\nstray\r\nK:G\r\nabc",
     "X:1\r\nP:AB\r\nstray\r\nK:G\r\n|:abc"},
    {"a carried |: and a field's own |: are one", "ab::\r\n|:P:A\r\n/2 c", "ab:|\r\nP:A\r\n|:/2 c"},
    {"so are a carried |: and the one an empty field keeps", "ab::\r\n|:T:\r\n/2 c", "ab:|\r\n|:T:\r\n/2 c"},
    {"a digit and a colon make a field as for moving |:, never music", "|:1:x\r\n/4 d::", "1:x\r\n|:/4 d::"},
    {"a field's continuation keeps its |:, which is the field's text", "N:a \\\r\n|:P:B\r\n\r\nabc",
     "N:a \\\r\n|:P:B\r\n\r\nabc"},
    {"|: moves over consecutive field lines", "|:P:A\r\nQ:1/4=120\r\nabc", "P:A\r\nQ:1/4=120\r\n|:abc"},
    {":: before two field lines opens the music after them", "abc::\r\nP:B\r\nQ:1/4=90\r\ndef",
     "abc:|\r\nP:B\r\nQ:1/4=90\r\n|:def"},
    {"|: off the last line makes a line of its own", "abc\r\n|:P:A", "abc\r\nP:A\r\n|:"},
    {"|: before an empty field stays", "|:P:\r\nabc", "|:P:\r\nabc"},
    {"|: before music stays", "|:abc:|\r\n|:K:", "|:abc:|\r\n|:K:"},
    {"mnemonics become letters", "T:Caf\\'e \\oA", "T:Café Å"},
    {"a line of @ is ordinary text", "@@ a| |b\r\n%%beginps\r\n| |\r\n%%endps\r\n@@@@@@@@@@@@@@@@@@@@@@",
     "@@ a||b\r\n%%beginps\r\n| |\r\n%%endps\r\n@@@@@@@@@@@@@@@@@@@@@@"},
    {"PostScript blocks are left as written",
     "a| |b\r\n%%beginps\r\n/x { (\\\\) show } def\r\n| | | 1 ::\r\n\\'e\r\n/y\r\n%%endps tail| |\r\n"
     "%%beginps nosvg\r\n::\r\n%%endps\r\nc2::\r\nd",
     "a||b\r\n%%beginps\r\n/x { (\\\\) show } def\r\n| | | 1 ::\r\n\\'e\r\n/y\r\n%%endps tail| |\r\n"
     "%%beginps nosvg\r\n::\r\n%%endps\r\nc2:|\r\n|:d"},
    {"block line ends become CR LF too", "%%beginps\n(\\\\) show\n%%endps\n", "%%beginps\r\n(\\\\) show\r\n%%endps\r\n"},
    {"capital %%BEGINPS starts no block", "%%BEGINPS\r\n| |\r\n%%endps", "%%BEGINPS\r\n||\r\n%%endps"},
    {"%%beginps without %%endps starts no block", "%%beginps\r\n| | \\'e", "%%beginps\r\n|| é"},
    {"%%beginps inside a line starts no block", "x %%beginps\r\n| |\r\n%%endps", "x %%beginps\r\n||\r\n%%endps"},
    {"the rest of a block's last line is no line start", "%%beginps\r\n%%endps|:P:A\r\nabc",
     "%%beginps\r\n%%endps|:P:A\r\nabc"},
};

} // namespace

// Each row's text must normalise to its expected text under the row's encoding.
TEST(NormaliseOpenedText, AppliesTheOpeningNormalisations)
{
    for (const NormaliseCase &c : kNormaliseCases) {
        SCOPED_TRACE(c.why);
        // Both sides are compared as std::string so gtest can print both texts when a row fails.
        EXPECT_EQ(normaliseOpenedText({c.text, c.encoding}).toStdString(), c.expected.toStdString());
    }
}

// A file opened and saved must open the same again.
TEST(NormaliseOpenedText, EveryResultIsItsOwnNormalisation)
{
    // Reruns the same rows on their expected texts.
    for (const NormaliseCase &c : kNormaliseCases) {
        SCOPED_TRACE(c.why);
        // Every rule must leave its own output alone: "||" has no spaced bar left, and
        // "ab:|\r\n|:cd" has no line-ending :: to split again.
        EXPECT_EQ(normaliseOpenedText({c.expected, c.encoding}).toStdString(), c.expected.toStdString());
    }
}

TEST(NormaliseOpenedText, ProgressClimbsToItsMaximumAcrossBlocks)
{
    // Fifty copies of a line holding a mnemonic and a four-line PostScript block, plus a last line
    // with no line end, so progress has to pass through many blocks.
    const QString text = QStringLiteral("a\\'e\r\n%%beginps\r\nx\r\n%%endps\r\n").repeated(50) + QStringLiteral("end");
    QList<std::pair<int, int>> reports;
    // The callback gets value and maximum on each report; the lambda appends every call to
    // reports, in order, by reference.
    normaliseOpenedText({text}, [&reports](int value, int maximum) { reports.append({value, maximum}); });
    ASSERT_FALSE(reports.isEmpty());
    // The final report must be the maximum itself, so progress is reported as complete.
    EXPECT_EQ(reports.last(), std::make_pair(58, 58));
    // Values may repeat but must never fall from one report to the next, including where a block
    // is passed over.
    for (qsizetype i = 1; i < reports.size(); ++i)
        EXPECT_LE(reports[i - 1].first, reports[i].first) << "at report " << i;
}
