#include "editor/abclineclassifier.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One letter a character: n note, F field name, v field value, P part value,
// c comment, B bar, i bracket, q quoted, o ornament, d directive,
// L line continuation.
char letterOf(AbcStyle style)
{
    switch (style) {
    case AbcStyle::Note: return 'n';
    case AbcStyle::FieldName: return 'F';
    case AbcStyle::FieldValue: return 'v';
    case AbcStyle::PartValue: return 'P';
    case AbcStyle::Comment: return 'c';
    case AbcStyle::Bar: return 'B';
    case AbcStyle::Bracket: return 'i';
    case AbcStyle::Quoted: return 'q';
    case AbcStyle::Ornament: return 'o';
    case AbcStyle::Directive: return 'd';
    case AbcStyle::Continuation: return 'L';
    }
    return '?';
}

// The runs as a letter a character; fails when the runs leave a gap, overlap
// or repeat a style.
std::string styleLetters(const QList<AbcStyleRun> &runs)
{
    std::string letters;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].start, qsizetype(letters.size())) << "run " << i;
        EXPECT_GT(runs[i].length, 0) << "run " << i;
        if (i > 0) {
            EXPECT_NE(runs[i].style, runs[i - 1].style) << "run " << i << " not merged";
        }
        letters.append(std::size_t(runs[i].length), letterOf(runs[i].style));
    }
    return letters;
}

struct LineCase
{
    const char *why;
    QString line;
    std::string styles;
};

const LineCase kLineCases[] = {
    {"empty line", u""_s, ""},
    {"plain notes", u"abc def"_s, "nnnnnnn"},
    {"field line", u"T:Drowsy Maggie"_s, "FFvvvvvvvvvvvvv"},
    {"lower-case r is a remark", u"r:from Ann"_s, "FFcccccccc"},
    {"upper-case P is a part", u"P:AB"_s, "FFPP"},
    {"upper-case R is a plain field", u"R:reel"_s, "FFvvvv"},
    {"lower-case p is a plain field", u"p:x"_s, "FFv"},
    {"comment in a field line", u"K:D % key"_s, "FFvvccccc"},
    {"comment in an r line stays a remark", u"r:a %b"_s, "FFcccc"},
    {"comment in a P line stays a part", u"P:A %b"_s, "FFPPPP"},
    {"indented field is not a field", u" K:D"_s, "nnnn"},
    {"digit before the colon is no field", u"1:ab"_s, "nnnn"},
    {"\"::\" looks like a field name", u"ab::cd"_s, "nnFFnn"},
    {"repeats and bars", u"|:ab:|cd|]"_s, "BBnnBBnnBB"},
    {"double repeats", u":||:a:|:b"_s, "BBBBnBBBn"},
    {"thick-thin bar", u"[|ab|"_s, "BBnnB"},
    {"endings after bars", u"|1ab:|2cd"_s, "BBnnBBBnn"},
    {"endings with a bracket", u"[1ab[2c"_s, "BBnnBBn"},
    {"bracket and other digit is a note", u"[3ab]"_s, "nnnnn"},
    {"inline field", u"a[K:D]b"_s, "niiiiin"},
    {"chord in brackets", u"[CEG]2"_s, "iiiiin"},
    {"unclosed bracket", u"[CEG"_s, "nnnn"},
    {"bracket ends at the first closer", u"[ab]c]"_s, "iiiinn"},
    {"grace notes and roll", u"{ga}b~c"_s, "oooonon"},
    {"unclosed grace notes", u"{ga"_s, "nnn"},
    {"tuplet marks 2 to 8 only", u"(3abc(9de"_s, "BBnnnnnnn"},
    {"quoted chord", u"\"Am\"A"_s, "qqqqn"},
    {"bar inside quotes is quoted", u"\"A|B\"c"_s, "qqqqqn"},
    {"unclosed quote", u"\"Am A"_s, "nnnnn"},
    {"comment after music", u"ab|c % x|y"_s, "nnBnnccccc"},
    {"directive line", u"%%MIDI program 1"_s, "dddddddddddddddd"},
    {"two percent signs after music", u"ab %%x"_s, "nnnddd"},
    {"comment line", u"% tune"_s, "cccccc"},
    {"backslash at the line end", u"abc\\"_s, "nnnL"},
    {"backslash elsewhere", u"a\\bc"_s, "nnnn"},
    {"backslash inside a comment", u"a %b\\"_s, "nnccc"},
};

} // namespace

TEST(AbcLineClassifier, StylesEachElementOfALine)
{
    for (const LineCase &c : kLineCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(styleLetters(classifyAbcLine(c.line)), c.styles);
    }
}

TEST(AbcLineClassifier, TellsTheStyleAtAPosition)
{
    const QString line = u"K:D % key"_s;
    EXPECT_EQ(abcStyleAt(line, 0), AbcStyle::FieldName);
    EXPECT_EQ(abcStyleAt(line, 2), AbcStyle::FieldValue);
    EXPECT_EQ(abcStyleAt(line, 6), AbcStyle::Comment);
    EXPECT_EQ(abcStyleAt(line, -1), AbcStyle::Note);
    EXPECT_EQ(abcStyleAt(line, line.size()), AbcStyle::Note);
}
