/*
 * Checks the text helpers that prepare ABC source for the score: charset and encoding declarations
 * are rewritten to name utf-8, a file header is put before a tune only on request, and $F in
 * header and footer lines becomes the file's name with special characters escaped. Each test walks
 * a table of cases under SCOPED_TRACE, so a failure names its case.
 */
#include "score/scoreworkingtext.h"

#include <gtest/gtest.h>

namespace {

struct CharsetCase
{
    const char *why;
    QString text;
    QString expected;
};

// Only whole-line declarations change: %%abc-charset, %%encoding and I:abc-charset, with or
// without a value and with a blank after I:. Look-alikes such as %%encodingless, a T: line or text
// after w: stay as they are, and CRLF or LF line ends are kept.
const CharsetCase kCharsetCases[] = {
    {"header declaration", "%%abc-charset iso-8859-1\r\nX:1\r\n", "%%abc-charset utf-8\r\nX:1\r\n"},
    {"tune field", "X:1\r\nI:abc-charset iso-8859-1\r\nK:C\r\n", "X:1\r\nI:abc-charset utf-8\r\nK:C\r\n"},
    {"tune field with a blank after the colon", "I: abc-charset latin1\n", "I: abc-charset utf-8\n"},
    {"encoding directive", "%%encoding 1\r\nX:1\r\n", "%%encoding utf-8\r\nX:1\r\n"},
    {"declaration without a value", "%%abc-charset\r\n", "%%abc-charset utf-8\r\n"},
    {"every declaration of header and tune", "%%abc-charset cp1252\nX:1\n%%encoding latin1\n",
     "%%abc-charset utf-8\nX:1\n%%encoding utf-8\n"},
    {"other directives stay", "%%abc-creator x\r\n%%encodingless\r\nT:abc-charset\r\n",
     "%%abc-creator x\r\n%%encodingless\r\nT:abc-charset\r\n"},
    {"a declaration inside a line is text", "w:%%abc-charset latin1\r\n", "w:%%abc-charset latin1\r\n"},
};

} // namespace

TEST(ScoreWorkingText, CharsetDeclarationsNameUtf8)
{
    for (const CharsetCase &c : kCharsetCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(withUtf8Charsets(c.text), c.expected);
    }
}

TEST(ScoreWorkingText, FileHeaderGoesBeforeTheTuneOnlyWhenAsked)
{
    const QString header = "%%abc-charset iso-8859-1\r\n%%scale 0.8\r\n";
    const QString tune = "X:1\r\nT:Café\r\nK:C\r\nCDEF|\r\n";

    // With true the header comes first, its charset already rewritten, then an empty line, the
    // tune and another empty line; with false the tune comes back unchanged, its non-ASCII title
    // included.
    EXPECT_EQ(scoreWorkingText(header, tune, true),
              "%%abc-charset utf-8\r\n%%scale 0.8\r\n\r\nX:1\r\nT:Café\r\nK:C\r\nCDEF|\r\n\r\n");
    EXPECT_EQ(scoreWorkingText(header, tune, false), tune);
}

namespace {

struct FileNameCase
{
    const char *why;
    QString text;
    QString fileName;
    QString expected;
};

const FileNameCase kFileNameCases[] = {
    {"a header line", "%%header \"Page $P - $F\"\r\nX:1\r\n", "reels.abc",
     "%%header \"Page $P - reels.abc\"\r\nX:1\r\n"},
    {"a footer of three parts, every $F", "%%footer $F\t$F\t$D\r\n", "a b.abc", "%%footer a b.abc\ta b.abc\t$D\r\n"},
    {"a tune field", "X:1\nI:footer $F\nK:C\n", "jigs.abc", "X:1\nI:footer jigs.abc\nK:C\n"},
    {"a blank after %% or I:", "%% header $F\nI: footer $F\n", "n.abc", "%% header n.abc\nI: footer n.abc\n"},
    {"a format file's lines", "scale 0.75\nheader $P0\t$F\t$P1\n  footer \t$F\t\n", "my tunes.abc",
     "scale 0.75\nheader $P0\tmy tunes.abc\t$P1\n  footer \tmy tunes.abc\t\n"},
    {"other lines keep $F", "%%text $F\r\nw:$F\r\nT:$F\r\n%%headerfont $F\r\n%%Header $F\r\n", "x.abc",
     "%%text $F\r\nw:$F\r\nT:$F\r\n%%headerfont $F\r\n%%Header $F\r\n"},
    {"other codes stay", "%%header $T $P $d\r\n", "x.abc", "%%header $T $P $d\r\n"},
    {"a backslash of the name is doubled", "%%footer $F\r\n", "a\\b.abc", "%%footer a\\\\b.abc\r\n"},
    {"a double quote would end a quoted text", "%%footer \"$F\"\r\n", "my \"best\" tunes.abc",
     "%%footer \"my \\\"best\\\" tunes.abc\"\r\n"},
    {"a backslash before a double quote", "%%footer \"$F\"\r\n", "a\\\"b.abc", "%%footer \"a\\\\\\\"b.abc\"\r\n"},
    {"a percent sign would start a comment", "%%footer $F\r\n", "50% reels.abc", "%%footer 50\\% reels.abc\r\n"},
};

} // namespace

TEST(ScoreWorkingText, DollarFOfHeadersAndFootersBecomesTheFileName)
{
    for (const FileNameCase &c : kFileNameCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(withFileNameInHeaders(c.text, c.fileName), c.expected);
    }
}
