/*
 * Checks caretLineText, which takes from a CR LF text the whole line holding a caret position, and
 * musicAsTune, which joins X:1, the header lines and the music with CR LF after each.
 */
#include "editor/linetune.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// "abc|" at 0, "de" at 6, an empty line at 10, "fg|" at 12; 15 characters.
const QString kMusic = u"abc|\r\nde\r\n\r\nfg|"_s;

struct LineCase
{
    const char *why;
    int caret;
    QString line;
};

// Position 4 is the CR right after "abc|", 10 is the CR of the empty line, and 15 is the text
// length, one past the last character.
const LineCase kLineCases[] = {
    {"caret at the very start", 0, u"abc|"_s},
    {"caret after the first character", 1, u"abc|"_s},
    {"caret at the end of a line, before its CR LF", 4, u"abc|"_s},
    {"caret at the start of a line takes that line", 6, u"de"_s},
    {"caret on an empty line", 10, u""_s},
    {"caret on the last line, which has no line end", 14, u"fg|"_s},
    {"caret at the end of the text", 15, u"fg|"_s},
};

} // namespace

TEST(LineTune, TakesTheLineThatHoldsTheCaret)
{
    for (const LineCase &c : kLineCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(caretLineText(kMusic, c.caret), c.line);
    }
}

TEST(LineTune, BuildsATuneOfHeaderAndMusic)
{
    const QStringList header = {u"T:A"_s, u"M:4/4"_s, u"L:1/8"_s, u"K:D"_s};
    EXPECT_EQ(musicAsTune(header, u"abc|def|"_s), u"X:1\r\nT:A\r\nM:4/4\r\nL:1/8\r\nK:D\r\nabc|def|\r\n"_s);
    EXPECT_EQ(musicAsTune({u"K:D"_s}, caretLineText(kMusic, 10)), u"X:1\r\nK:D\r\n\r\n"_s)
        << "an empty line gives two line breaks in a row";
    // The selection's own closing CR LF is kept and one more is added, so the tune ends on an
    // empty line.
    EXPECT_EQ(musicAsTune({u"K:D"_s}, u"abc|\r\nde\r\n"_s), u"X:1\r\nK:D\r\nabc|\r\nde\r\n\r\n"_s)
        << "a selection ending with a line break";
}
