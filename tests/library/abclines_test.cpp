#include "library/abclines.h"

#include <gtest/gtest.h>

TEST(AbcLines, LineKinds)
{
    struct Case
    {
        const char *line;
        const char *kind;
    };
    const Case cases[] = {
        {"K:G", "propr"},
        {"P:A", "part"},
        {"P:ABA", "propr"},
        {"P: A ", "part"},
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
    const Case cases[] = {
        {"a field ending with \\ goes on", {"N:a \\", "b"}, {false, true}},
        {"a comment may follow the \\", {"T:new fea\\\t% strange continuation line", "tures"}, {false, true}},
        {"an escaped % starts no comment", {"N:100\\% \\", "more"}, {false, true}},
        {"a \\ in a comment continues nothing", {"N:a % b \\", "c"}, {false, false}},
        {"a continuation ending with \\ goes on, over empty lines", {"Z:a \\", "b \\", "", "c", "d"},
         {false, true, false, true, false}},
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
