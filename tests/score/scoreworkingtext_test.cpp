#include "score/scoreworkingtext.h"

#include <gtest/gtest.h>

namespace {

struct CharsetCase
{
    const char *why;
    QString text;
    QString expected;
};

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

    EXPECT_EQ(scoreWorkingText(header, tune, true),
              "%%abc-charset utf-8\r\n%%scale 0.8\r\n\r\nX:1\r\nT:Café\r\nK:C\r\nCDEF|\r\n\r\n");
    EXPECT_EQ(scoreWorkingText(header, tune, false), tune);
}
